#pragma once

#include <string>

class InAppManagerDelegate;

// The game's side of the host's store: requests go to the host, its answers to one delegate.
class InAppManager {
public:
    static constexpr int kProductCount = 5;

    // The listener of the answers (not owned); nullptr clears it.
    static void setDelegate(InAppManagerDelegate* delegate);
    static InAppManagerDelegate* getDelegate();

    // Package identifier followed by ".Consumable000" … ".Consumable004" for rows 0 … 4; "" for
    // any other row.
    static std::string productId(int row);

    static void purchaseForItemId(const std::string& productId);
    // Asks for the prices of the five products (identifiers joined by ",", in row order).
    static void requestItemList();
    static void restoreItem();

    // The host's answers; dropped when no delegate is set.
    static void onSuccess(const std::string& productId);
    static void onCancel();
    static void onLoad(const std::string& priceList);
};
