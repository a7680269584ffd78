// The key-value store as the game loads it: any contents of "UserDefault.plist" load without a
// fault, and a store that cannot be read is kept aside, not lost.
#include "FuzzSupport.h"
#include "GameLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFolder folder("user-default");
    folder.clear();
    fuzz::prepareGameStores(folder.path());
    std::string contents(reinterpret_cast<const char*>(data), size);
    folder.write("UserDefault.plist", contents);
    bool broken = fuzz::isBroken(folder.path() + "UserDefault.plist");
    fuzz::loadEverythingAsTheGameDoes();
    if (broken) fuzz::checkKeptAside("user_default", folder.path(), "UserDefault.plist", contents);
    return 0;
}
