#include "Kakaku.h"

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
        std::string text = fields[0] ? fields[0] : "";
        float value = fields[0] && fields[1] ? eng::textToFloat(fields[1]) : 0.0f;
        if (!std::isfinite(value)) value = 0.0f;
        util->split_free(fields);
        eng::RefPtr<Kakaku> kakaku = create();
        kakaku->initKakaku(value, text);
        list.push_back(kakaku);
    }
    util->split_free(entries);
    return list;
}
