// The asset generator writes the same bytes every time it runs on the same sources.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/content/ContentPaths.h"
#include "tests/content/PackFiles.h"

// Handed to posix_spawn so that the generator inherits this process's environment.
extern char** environ;

namespace content {
namespace {

namespace fs = std::filesystem;

// Runs the generator with an argument vector (no shell involved); its exit status, or -1.
int runGenerator(const std::string& program, const std::string& sources, const std::string& output) {
    // argv holds pointers into these strings, so args must stay alive and unchanged until the
    // spawn. The list ends with a null pointer, as the call requires.
    std::vector<std::string> args = {program, sources, output};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, on failure, so anything but 0 means no child
    // was started. The program path is used as given, without a PATH search.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waiting reaps the child and ensures its files are complete before they are read. A child
    // ended by a signal has no exit status and is reported as -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Relative path -> bytes of every file below `root`.
std::map<std::string, std::vector<unsigned char>> treeOf(const fs::path& root) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Relative keys let trees under different roots be compared. A file that cannot be
            // read keeps its key with empty bytes, and directories themselves are not recorded.
            files[fs::relative(entry.path(), root).string()] = readBytes(entry.path().string()).value_or(std::vector<unsigned char>{});
        }
    }
    return files;
}

// Owns a new folder and removes it with its contents on destruction. The path is empty if creation
// failed, so callers must check it before use. Copying is disabled because two owners would delete
// the same folder.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp replaces the X characters in place, so the pattern holds the real path
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "namako-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TemporaryDirectory() {
        // The error_code overload reports failures here instead of throwing out of a destructor.
        std::error_code error;
        if (!_path.empty()) fs::remove_all(_path, error);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The generator executable of this build; none when the build has no assetgen target.
const char* assetgenPath() {
#ifdef ASSETGEN_PATH
    return ASSETGEN_PATH;
#else
    return nullptr;
#endif
}

TEST(GeneratorDeterminismTest, TwoRunsWriteTheSameBytes) {
    if (assetgenPath() == nullptr) GTEST_SKIP() << "no assetgen target in this build";
    TemporaryDirectory first;
    TemporaryDirectory second;
    ASSERT_FALSE(first.path().empty() || second.path().empty()) << "cannot make temporary directories";
    ASSERT_EQ(runGenerator(assetgenPath(), sourceDir(), first.path()), 0);
    ASSERT_EQ(runGenerator(assetgenPath(), sourceDir(), second.path()), 0);
    const auto a = treeOf(first.path());
    const auto b = treeOf(second.path());
    ASSERT_FALSE(a.empty()) << "the generator wrote nothing";
    // Collects names missing from either side, so both maps are walked.
    std::vector<std::string> onlyOne;
    for (const auto& [file, bytes] : a) {
        if (!b.count(file)) onlyOne.push_back(file);
    }
    for (const auto& [file, bytes] : b) {
        if (!a.count(file)) onlyOne.push_back(file);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(onlyOne.empty()) << "written by one run only, e.g. " << onlyOne.front();
    for (const auto& [file, bytes] : a) {
        const auto other = b.find(file);
        if (other != b.end()) {
            // Comparing inside EXPECT_TRUE keeps the failure message to the file name instead of
            // printing file contents.
            EXPECT_TRUE(bytes == other->second) << file << " differs between the two runs";
        }
    }
}

}  // namespace
}  // namespace content
