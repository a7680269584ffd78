#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace eng {

// The stores the game keeps in its writable folder (settings, save files): property lists it
// wrote itself, read back without blocking and within a bound. What cannot be taken (not a
// regular file, larger than the bound, not a readable property list) is logged, kept aside as
// "<path>.broken-<n>" (see FileUtils::moveAside) and read as an empty store, which the next
// save replaces. A folder in a store's place is left there (logged; saves to it fail).
class StoreFile {
public:
    // A full play writes a few kilobytes to its largest store; anything beyond this was not
    // written by the game (a store damaged by absurd values up to a megabyte is still read and
    // its values clamped).
    static constexpr size_t kMaxBytes = size_t(2) << 20;

    // The store's dictionary; empty without a word when nothing is at the path (a first start).
    // `description` names the store in the log ("save file", "settings store").
    static ValueMap load(const std::string& path, const std::string& description);
};

}  // namespace eng
