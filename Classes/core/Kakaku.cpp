#include "Kakaku.h"

#include <cfloat>
#include <cmath>

#include "core/GSUtil.h"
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
        // The price number follows the last "$": a display text may hold the sign itself
        // ("$0.99", "US$0.99", "R$ 5,99").
        const std::string fields(*entry);
        const size_t separator = fields.rfind('$');
        std::string text = separator == std::string::npos ? fields : fields.substr(0, separator);
        double price = separator == std::string::npos ? 0.0 : eng::textToDouble(fields.substr(separator + 1));
        // A price beyond float range, "inf" or "nan" from the host counts as no price.
        float value = std::isfinite(price) && std::fabs(price) <= FLT_MAX ? static_cast<float>(price) : 0.0f;
        eng::RefPtr<Kakaku> kakaku = create();
        kakaku->initKakaku(value, text);
        list.push_back(kakaku);
    }
    util->split_free(entries);
    return list;
}
