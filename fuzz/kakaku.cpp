// The host's price list ("text$price@text$price@…"): any text gives at most 127 entries with
// finite prices, and each entry's display text survives the shop's save file unchanged.
#include <cmath>

#include "FuzzSupport.h"
#include "core/Kakaku.h"
#include "engine/base/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string priceList(reinterpret_cast<const char*>(data), size);
    std::vector<eng::RefPtr<Kakaku>> list = Kakaku::listFromPriceText(priceList);
    if (list.size() > 127) fuzz::fail("kakaku", std::to_string(list.size()) + " entries");
    eng::ValueMap shop;
    for (size_t row = 0; row < list.size(); ++row) {
        if (!std::isfinite(list[row]->getValue())) fuzz::fail("kakaku", "a price that is not a number");
        shop["ShopValue_" + std::to_string(row)] = eng::Value(list[row]->getText());
    }
    eng::ValueMap saved = eng::PropertyList::parseDictionary(eng::PropertyList::serialize(shop), "fuzz shop");
    if (saved != shop) fuzz::fail("kakaku", "a price text changed in the save file");
    return 0;
}
