#pragma once

#include <string>
#include <vector>

namespace fuzz {

// The stores as a fresh start of the game reads them: the key-value store and the settings
// holder built again from the writable folder, every stored setting read, the voice unlocking
// checked, and the collection and shop save files read entry by entry.
void loadEverythingAsTheGameDoes();

// Base names of every save file.
const std::vector<std::string>& saveFileBaseNames();

// Points the engine at the scratch writable folder and the asset pack (once per process), and
// drops the stores and settings of the previous input.
void prepareGameStores(const std::string& writableFolder);

// Whether the file exists and cannot be read as a property list.
bool isBroken(const std::string& path);

// Fails the target when no file in the folder holds the bytes of a file the game could not read:
// an unreadable file may be set aside, never lost.
void checkKeptAside(const char* target, const std::string& folder, const std::string& fileName,
                    const std::string& originalBytes);

}  // namespace fuzz
