/*
 * Answers the game's price requests from a fixed table: an identifier is matched to a row, and the
 * row picks the text and amount.
 */
#include "DesktopStore.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "engine/base/Log.h"

namespace {

struct Price {
    const char* text;
    int amount;
};

constexpr std::array<Price, DesktopStore::kProductCount> kPrices = {{
    {"¥120", 120}, {"¥250", 250}, {"¥600", 600}, {"¥1,400", 1400}, {"¥3,600", 3600},
}};

}  // namespace

std::string DesktopStore::productId(int row) const {
    char suffix[32];
    // The row is padded to three digits, so row 4 gives ".Consumable004".
    std::snprintf(suffix, sizeof suffix, ".Consumable%03d", row);
    return _packageName + suffix;
}

std::optional<int> DesktopStore::rowOf(const std::string& id) const {
    for (int row = 0; row < kProductCount; ++row) {
        if (productId(row) == id) return row;
    }
    return std::nullopt;
}

// at() throws std::out_of_range for a row outside the table.
std::string DesktopStore::priceText(int row) { return kPrices.at(row).text; }

std::string DesktopStore::priceList(const std::string& requestedIds) const {
    std::string answer;
    std::istringstream in(requestedIds);
    for (std::string id; std::getline(in, id, ',');) {
        std::optional<int> row = rowOf(id);
        if (!row) {
            eng::log("store: no product \"%s\"", id.c_str());
            continue;
        }
        // The separator goes before each entry but the first, so a skipped identifier leaves no
        // stray "@": rows 0 and 2 give "¥120$120@¥600$600".
        if (!answer.empty()) answer += '@';
        answer += std::string(kPrices[*row].text) + '$' + std::to_string(kPrices[*row].amount);
    }
    return answer;
}
