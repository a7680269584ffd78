/*
 * Checks how the desktop store turns rows into product identifiers and back, and how it writes a
 * price list. Entries are joined by @, each with the display price, a $ and the bare number.
 */
#include <gtest/gtest.h>

#include "DesktopStore.h"
#include "engine/base/Log.h"

TEST(DesktopStoreTest, ProductsAreNamedAfterThePackage) {
    DesktopStore store("com.namakogame.app");
    EXPECT_EQ(store.productId(0), "com.namakogame.app.Consumable000");
    EXPECT_EQ(store.productId(4), "com.namakogame.app.Consumable004");
    EXPECT_EQ(store.rowOf("com.namakogame.app.Consumable003"), 3);
    EXPECT_FALSE(store.rowOf("com.other.Consumable003").has_value());
    // Rows run from 0 to 4, so 005 has the right form but yields no row.
    EXPECT_FALSE(store.rowOf("com.namakogame.app.Consumable005").has_value());
}

TEST(DesktopStoreTest, PriceListFollowsTheRequestedOrder) {
    DesktopStore store("pkg");
    EXPECT_EQ(store.priceList("pkg.Consumable000,pkg.Consumable001,pkg.Consumable002,pkg.Consumable003,"
                              "pkg.Consumable004"),
              "¥120$120@¥250$250@¥600$600@¥1,400$1400@¥3,600$3600");
    EXPECT_EQ(store.priceList("pkg.Consumable004,pkg.Consumable000"), "¥3,600$3600@¥120$120");

    eng::LogCapture capture;
    // An unknown identifier is logged and skipped without leaving an empty entry between the
    // separators.
    EXPECT_EQ(store.priceList("pkg.Consumable001,nothing,pkg.Consumable002"), "¥250$250@¥600$600");
    EXPECT_TRUE(capture.contains("store: no product \"nothing\""));
    EXPECT_EQ(store.priceList(""), "");
}
