/*
 * Looks in the folder named by the environment variable and stops at the first file missing, so
 * the message names one file; an empty list checks the variable alone.
 */
#include "GeneratedPack.h"

#include <cstdlib>
#include <filesystem>

testing::AssertionResult generatedPackHolds(std::initializer_list<std::string> files) {
    const char* pack = std::getenv("NAMAKO_RESOURCES");
    if (!pack) return testing::AssertionFailure() << "NAMAKO_RESOURCES is not set: the tests play on the generated pack";
    for (const std::string& file : files) {
        if (!std::filesystem::exists(std::string(pack) + "/" + file))
            return testing::AssertionFailure() << "the asset pack in " << pack << " lacks " << file;
    }
    return testing::AssertionSuccess();
}
