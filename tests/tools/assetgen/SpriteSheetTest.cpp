// Shelf packing: every frame lands inside the texture, no two frames overlap, and the sheet
// plist names every frame with its pixel rectangle and untrimmed size.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>

#include "tests/tools/assetgen/Fixture.h"
#include "tools/assetgen/SpriteSheet.h"

namespace {

struct Rect {
    int x, y, w, h;
};

// Reads the sheet's plist back into pixel rectangles by frame name and puts the texture size text
// into sizeText, which stays as it was if the metadata has no size. A plist dict is a flat run of
// keys each followed by its value, so a value is reached as the sibling after its key. A frame
// name written twice would collapse into one map entry and show up as a wrong count in the caller.
std::map<std::string, Rect> framesOf(const std::string& plist, std::string& sizeText) {
    std::map<std::string, Rect> out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(plist.c_str()));
    pugi::xml_node root = doc.child("plist").child("dict");
    // If the key is absent, pugixml gives null nodes that can still be asked for siblings and
    // children, so the loop below runs zero times and the map comes back empty.
    pugi::xml_node frames = root.find_child([](pugi::xml_node n) { return std::string(n.text().get()) == "frames"; })
                                .next_sibling("dict");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        Rect r{};
        std::string frame, source;
        for (pugi::xml_node fk = d.child("key"); fk; fk = fk.next_sibling("key")) {
            std::string key = fk.text().get();
            if (key == "frame") frame = fk.next_sibling().text().get();
            if (key == "sourceSize") source = fk.next_sibling().text().get();
            // A plist boolean is an empty element whose tag name is the value, so the name is
            // compared and not the text.
            if (key == "rotated") {
                EXPECT_STREQ(fk.next_sibling().name(), "false");
            }
        }
        // The result counts the numbers converted: "{{2,2},{128,96}}" gives 4, with x and y 2,
        // width 128 and height 96.
        EXPECT_EQ(std::sscanf(frame.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h), 4) << frame;
        // The source size has to equal the packed size, which shows that no border was trimmed
        // away.
        EXPECT_EQ(source, "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
        out[k.text().get()] = r;
    }
    pugi::xml_node meta = root.find_child([](pugi::xml_node n) { return std::string(n.text().get()) == "metadata"; })
                              .next_sibling("dict");
    for (pugi::xml_node k = meta.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == "size") sizeText = k.next_sibling().text().get();
    return out;
}

TEST(SpriteSheetTest, PacksFramesWithoutOverlapInsideTheTexture) {
    TempDir dir;
    SpriteSheet sheet;
    // Mixed sizes (points; frames are twice that in pixels), more than fit on one shelf.
    const double sizes[][2] = {{64, 48}, {300, 240}, {16, 12}, {96, 72}, {110, 80}, {320, 420}, {36, 36}, {90, 24}};
    std::map<std::string, std::pair<int, int>> expected;
    // Goes through the eight sizes three times, so equal and unequal frames have to share the
    // space. Frame f8 uses the first size again, 64 by 48 points, and is expected as 128 by 96
    // pixels.
    for (int i = 0; i < 24; ++i) {
        const auto& s = sizes[i % 8];
        std::string name = "f" + std::to_string(i);
        sheet.add(name, std::make_unique<Canvas>(s[0], s[1]));
        expected[name] = {static_cast<int>(s[0] * 2), static_cast<int>(s[1] * 2)};
    }
    ASSERT_TRUE(sheet.write(dir.path(), "Test_Sheet"));
    std::string sizeText;
    std::map<std::string, Rect> frames = framesOf(dir.file("Test_Sheet.plist"), sizeText);
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(sizeText.c_str(), "{%d,%d}", &width, &height), 2);
    EXPECT_LE(width, 2048);
    EXPECT_LE(height, 2048);
    // Checked before the loop because expected[name] would quietly add a 0 by 0 entry for an
    // unknown name.
    ASSERT_EQ(frames.size(), expected.size());
    for (const auto& [name, r] : frames) {
        EXPECT_EQ(r.w, expected[name].first) << name;
        EXPECT_EQ(r.h, expected[name].second) << name;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, width) << name;
        EXPECT_LE(r.y + r.h, height) << name;
        for (const auto& [other, q] : frames) {
            // The map is sorted by name, so this skips the frame itself and the pairs already
            // compared: 24 frames give 276 pairs.
            if (other <= name) continue;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges count as apart: x 0 with width 128 beside x 128 passes.
            bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
            EXPECT_TRUE(apart) << name << " overlaps " << other;
        }
    }
    cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("Test_Sheet.png").c_str());
    // Cairo returns an error surface rather than null when the PNG can't be read, so the status
    // has to be checked before the size.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), width);
    EXPECT_EQ(cairo_image_surface_get_height(png), height);
    cairo_surface_destroy(png);
}

TEST(SpriteSheetTest, RefusesFramesThatDoNotFitOneTexture) {
    TempDir dir;
    SpriteSheet sheet;
    // Each canvas becomes 1280 pixels square. Two side by side or stacked need 2560, more than the
    // 2048 limit checked above, so not even a second one fits.
    for (int i = 0; i < 6; ++i) sheet.add("big" + std::to_string(i), std::make_unique<Canvas>(640, 640));
    EXPECT_FALSE(sheet.write(dir.path(), "Too_Big"));
}

}  // namespace
