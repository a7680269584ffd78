/*
 * Creates the shop's price save file object and loads its contents.
 */
#include "ShopValueDM.h"

ShopValueDM::ShopValueDM() : SaveFileDM("ShopValueItem") {}

eng::RefPtr<ShopValueDM> ShopValueDM::create() {
    eng::RefPtr<ShopValueDM> file(new ShopValueDM());
    file->init();
    return file;
}
