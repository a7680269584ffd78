#pragma once

#include "core/SaveFileOf.h"

// The shop's saved price texts: "ShopValue_<row>" holds the display price of a pack.
class ShopValueDM : public SaveFileOf<ShopValueDM> {
public:
    static constexpr const char* kBaseName = "ShopValueItem";

private:
    friend SaveFileOf<ShopValueDM>;
    ShopValueDM() = default;
};
