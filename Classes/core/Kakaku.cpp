/*
 * Turns the store's price text into a list of price objects: the text is cut into entries at "@",
 * then each entry at "$" into display text and number. Both cuts give arrays that end in a null
 * pointer, which the loop and the field checks rely on.
 */
#include "Kakaku.h"

#include <cfloat>
#include <cmath>

#include "GSUtil.h"
#include "engine/base/Value.h"

eng::RefPtr<Kakaku> Kakaku::create() {
    return eng::RefPtr<Kakaku>(new Kakaku());
}

void Kakaku::initKakaku(float value, const std::string& text) {
    _value = value;
    _text = text;
}

std::vector<eng::RefPtr<Kakaku>> Kakaku::listFromPriceText(const std::string& priceList) {
    GSUtil* util = GSUtil::sharedGSUtil();
    std::vector<eng::RefPtr<Kakaku>> list;
    char** entries = util->split(priceList, "@");
    for (char** entry = entries; *entry; ++entry) {
        char** fields = util->split(*entry, "$");
        // Copied into a string before the fields go back to split_free. For "A$120" the text is
        // "A" and the price 120.
        std::string text = fields[0] ? fields[0] : "";
        double price = fields[0] && fields[1] ? eng::textToDouble(fields[1]) : 0.0;
        // A price beyond float range, "inf" or "nan" from the host counts as no price.
        float value = std::isfinite(price) && std::fabs(price) <= FLT_MAX ? static_cast<float>(price) : 0.0f;
        util->split_free(fields);
        eng::RefPtr<Kakaku> kakaku = create();
        kakaku->initKakaku(value, text);
        list.push_back(kakaku);
    }
    util->split_free(entries);
    return list;
}
