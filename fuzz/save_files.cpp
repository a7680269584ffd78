// Save files as the game loads them: the first byte chooses the file, the rest is its contents.
// Any contents load without a fault, and a file that cannot be read is kept aside, not lost.
#include "FuzzSupport.h"
#include "GameLoad.h"
#include "core/SaveFileDM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFolder folder("save-files");
    folder.clear();
    fuzz::prepareGameStores(folder.path());
    fuzz::ByteReader in(data, size);
    const auto& names = fuzz::saveFileBaseNames();
    std::string path = SaveFileDM::savePath(names[in.byte() % names.size()]);
    std::string fileName = path.substr(folder.path().size());
    std::string contents = in.rest();
    folder.write(fileName, contents);
    bool broken = fuzz::isBroken(path);
    fuzz::loadEverythingAsTheGameDoes();
    if (broken) fuzz::checkKeptAside("save_files", folder.path(), fileName, contents);
    return 0;
}
