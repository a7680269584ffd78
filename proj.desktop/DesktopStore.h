#pragma once

#include <optional>
#include <string>

// The simulated store: five consumable products named after the package identifier
// ("<package>.Consumable000" … "<package>.Consumable004"), each with a fixed yen price.
class DesktopStore {
public:
    static constexpr int kProductCount = 5;

    explicit DesktopStore(std::string packageName) : _packageName(std::move(packageName)) {}

    std::string productId(int row) const;
    // The row of a product identifier, nothing for an identifier the store does not sell.
    std::optional<int> rowOf(const std::string& productId) const;
    // The display text of a product's price ("¥120").
    static std::string priceText(int row);
    // The answer to a price request: "text$price@text$price…" for the comma-separated identifiers, in
    // the order asked; identifiers the store does not sell are left out (one log line each).
    std::string priceList(const std::string& requestedIds) const;

private:
    std::string _packageName;
};
