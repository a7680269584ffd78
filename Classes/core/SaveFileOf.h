#pragma once

#include "core/SaveFileDM.h"

// The factory every save-file class shares: File names its file with File::kBaseName, and
// create() builds it and loads that file. A save-file class is declared as
// `class ZukanDM : public SaveFileOf<ZukanDM>` with its base name and a private constructor.
template <class File>
class SaveFileOf : public SaveFileDM {
public:
    static eng::RefPtr<File> create() {
        eng::RefPtr<File> file(new File());
        file->init();
        return file;
    }

protected:
    SaveFileOf() : SaveFileDM(File::kBaseName) {}
};
