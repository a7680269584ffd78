#pragma once

#include "SaveFileDM.h"

// The shop's saved price texts: "ShopValue_<row>" holds the display price of a pack.
class ShopValueDM : public SaveFileDM {
public:
    static eng::RefPtr<ShopValueDM> create();

private:
    ShopValueDM();
};
