#pragma once

#include <string>

class InAppManagerDelegate;

// The game's side of the host's store: requests go to the host, its answers to one delegate.
// A purchase is credited here, whatever screen is shown: the tickets of the pack are added and
// saved at once, exactly once per answer; the delegate (the shop) only shows the result.
class InAppManager {
public:
    static constexpr int kProductCount = 5;

    // The listener of the answers (not owned); nullptr clears it.
    static void setDelegate(InAppManagerDelegate* delegate);
    static InAppManagerDelegate* getDelegate();

    // Package identifier followed by ".Consumable000" … ".Consumable004" for rows 0 … 4; "" for
    // any other row.
    static std::string productId(int row);
    // The row whose identifier this is; -1 for none.
    static int rowOfProduct(const std::string& productId);
    // Tickets of the pack of a row (5, 12, 30, 76, 200); 0 for any other row.
    static int ticketsOfRow(int row);

    static void purchaseForItemId(const std::string& productId);
    // Asks for the prices of the five products (identifiers joined by ",", in row order).
    static void requestItemList();
    static void restoreItem();

    // The host's answers. A success adds the pack's tickets (capped at GameSettings::kMaxTickets) before the
    // delegate hears of it; a success for an unknown identifier adds nothing, is logged, and the
    // delegate hears a cancel so that it can be used again. Without a delegate only the
    // crediting happens.
    static void onSuccess(const std::string& productId);
    static void onCancel();
    static void onLoad(const std::string& priceList);
};
