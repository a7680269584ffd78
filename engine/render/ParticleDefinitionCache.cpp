/*
 * Keeps one parsed dictionary per particle file name and calls the supplied reader only for names
 * it does not hold yet.
 */
#include "engine/render/ParticleDefinitionCache.h"

namespace eng {

ParticleDefinitionCache& ParticleDefinitionCache::getInstance() {
    static ParticleDefinitionCache instance;
    return instance;
}

const ValueMap* ParticleDefinitionCache::definitionFor(const std::string& plist, const Reader& read) {
    if (auto kept = _definitions.find(plist); kept != _definitions.end()) return &kept->second;
    std::optional<ValueMap> definition = read(plist);
    if (!definition) return nullptr;
    // Map entries stay at their address when others are added, so the returned pointer survives
    // later calls for other files.
    return &_definitions.emplace(plist, std::move(*definition)).first->second;
}

bool ParticleDefinitionCache::hasDefinition(const std::string& plist) const {
    return _definitions.count(plist) != 0;
}

void ParticleDefinitionCache::removeDefinition(const std::string& plist) { _definitions.erase(plist); }

void ParticleDefinitionCache::removeAllDefinitions() { _definitions.clear(); }

}  // namespace eng
