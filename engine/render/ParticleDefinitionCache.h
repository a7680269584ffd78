#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace eng {

// The dictionaries of particle files by name, each read and parsed once: every emitter made from
// a file after the first takes the kept dictionary and reads no file. A file that could not be
// read is not kept, so the next emitter of it tries (and logs) again. One instance per process.
class ParticleDefinitionCache {
public:
    // The file's dictionary, or nullopt (after its own log line) when it cannot be read.
    using Reader = std::function<std::optional<ValueMap>(const std::string& plist)>;

    static ParticleDefinitionCache& getInstance();

    // The kept dictionary of the file; on first use what `read` gives for it, then kept. nullptr
    // when `read` gives none. The pointer stays valid until the entry is removed.
    const ValueMap* definitionFor(const std::string& plist, const Reader& read);
    bool hasDefinition(const std::string& plist) const;

    // The next emitter of that file reads it again (for a file that was rewritten).
    void removeDefinition(const std::string& plist);
    void removeAllDefinitions();
    size_t getDefinitionCount() const { return _definitions.size(); }

private:
    ParticleDefinitionCache() = default;
    std::map<std::string, ValueMap> _definitions;
};

}  // namespace eng
