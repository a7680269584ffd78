/*
 * Swaps the resource reader for one that reads plain files under the resource root and notes each
 * request before answering it. The reader writes into the list owned by NotedResources, so it must
 * not outlive that object.
 */
#include "NotedResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/ResourceReader.h"

namespace {

class NotingPackReader : public eng::ResourceReader {
public:
    NotingPackReader(std::string root, std::vector<std::string>& asked) : _root(std::move(root)), _asked(asked) {}

    bool exists(const std::string& name) override {
        _asked.push_back("exists " + name);
        return std::filesystem::is_regular_file(_root + "/" + name);
    }

    std::optional<std::vector<unsigned char>> read(const std::string& name) override {
        _asked.push_back("read " + name);
        std::ifstream in(_root + "/" + name, std::ios::binary);
        // A file that cannot be opened gives no value, whereas an empty file gives an empty
        // vector.
        if (!in) return std::nullopt;
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string _root;
    std::vector<std::string>& _asked;
};

}  // namespace

NotedResources::NotedResources() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceReader(std::make_unique<NotingPackReader>(files.getResourceRoot(), _asked));
}

// The destructor's body runs before the list is destroyed, so the reader is replaced while its
// reference still holds.
NotedResources::~NotedResources() { eng::FileUtils::getInstance().setResourceReader(nullptr); }

std::string NotedResources::askedEndingWith(const std::string& suffix) const {
    std::string out;
    // The length is compared first, because the unsigned subtraction would wrap for an entry
    // shorter than the suffix.
    for (const std::string& name : _asked)
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out += name + "\n";
    return out;
}
