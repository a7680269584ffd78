// Replays inputs through a fuzz target without libFuzzer, so that the corpora and every past
// finding run as regression tests in the ordinary (gcc, sanitizer) build.
//   replay_TARGET [--glob PATTERN] PATH...
// A file is fed once; a folder feeds every regular file inside it (recursively), only those
// whose name matches the last --glob given before it (fnmatch); a path that does not exist is skipped. Fails
// when nothing was fed.
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {


std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& folder, const std::string& pattern) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void feed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A buffer of exactly the input's size, so that the sanitizers see a read past its end.
    std::vector<uint8_t> input(bytes.begin(), bytes.end());
    input.shrink_to_fit();
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = "*";
    size_t fed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--glob" && i + 1 < argc) {
            pattern = argv[++i];
            continue;
        }
        std::filesystem::path path(argument);
        if (std::filesystem::is_directory(path)) {
            for (const auto& file : inputsIn(path, pattern)) {
                feed(file);
                ++fed;
            }
        } else if (std::filesystem::is_regular_file(path)) {
            feed(path);
            ++fed;
        } else {
            // A target without past findings has no findings folder.
            std::printf("replay: nothing at %s\n", argument.c_str());
        }
    }
    std::printf("replayed %zu inputs\n", fed);
    return fed > 0 ? 0 : 1;
}
