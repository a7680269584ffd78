/*
 * Locates the content tests' inputs: the source folder and whether a pack is built are fixed at
 * compile time, while the pack folder is read from the environment on each call.
 */
#include "tests/content/ContentPaths.h"

#include <cstdlib>
#include <filesystem>

namespace content {

std::string sourceDir() { return NAMAKO_CONTENT_DIR; }

std::string packDir() {
    const char* dir = std::getenv("NAMAKO_RESOURCES");
    return dir == nullptr ? "" : dir;
}

bool packIsBuilt() {
#ifdef NAMAKO_HAVE_ASSET_PACK
    return true;
#else
    return false;
#endif
}

bool packExists() {
    std::error_code error;
    const std::filesystem::path dir = packDir();
    return !dir.empty() && std::filesystem::is_directory(dir, error) &&
           !std::filesystem::is_empty(dir, error);
}

}  // namespace content
