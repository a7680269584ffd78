/*
 * Appends each entry as one line of JSON, opening the file anew every time.
 */
#include "JsonLinesLog.h"

#include <fstream>

#include "engine/base/Log.h"

bool JsonLinesLog::append(const nlohmann::json& entry) const {
    std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the check, so that a failed write shows there.
    out.flush();
    if (!out) {
        eng::log("host log: cannot append to %s", _path.c_str());
        return false;
    }
    return true;
}
