#pragma once

#include <string>

namespace content {

// The authored resources (Resources/ of the source tree).
std::string sourceDir();
// The generated asset pack (NAMAKO_RESOURCES, build/Resources); "" when the variable is unset.
std::string packDir();
// Whether this build generates the pack (the `assets` target exists): then a missing pack is
// a failure, not a reason to skip.
bool packIsBuilt();
// Whether the pack folder holds generated files.
bool packExists();

}  // namespace content
