/*
 * Names collection entries and reads their counts within limits: a stored 12000 reads as 9999, a
 * negative count as 0.
 */
#include "ZukanDM.h"

#include <algorithm>

std::string ZukanDM::keyOf(int id) {
    return "ZukanID_" + std::to_string(id);
}

int ZukanDM::countIn(const eng::ValueMap& items, int id) {
    auto found = items.find(keyOf(id));
    return found == items.end() ? 0 : std::clamp(found->second.asInt(), 0, kMaxCount);
}
