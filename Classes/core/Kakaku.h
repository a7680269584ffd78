#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

// One entry of the store's price list: the price as a number and as display text.
class Kakaku : public eng::Object {
public:
    static eng::RefPtr<Kakaku> create();

    void initKakaku(float value, const std::string& text);
    float getValue() const { return _value; }
    const std::string& getText() const { return _text; }

    // The store's price list: entries separated by "@", each the display text, "$" and the price
    // number. An entry without "$", or whose price is not a finite float, keeps its text and the
    // price 0; the list holds at most 127 entries (GSUtil::split).
    static std::vector<eng::RefPtr<Kakaku>> listFromPriceText(const std::string& priceList);

private:
    Kakaku() = default;
    float _value = 0;
    std::string _text;
};
