#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Shared by the fuzz targets: the libFuzzer entry point every target defines, a scratch writable
// folder, and a reader that turns fuzz bytes into structured choices.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Stops the run with a message when a property of the target does not hold; libFuzzer (or the
// replay driver) reports it as a finding.
[[noreturn]] void fail(const char* target, const std::string& what);

// A fresh, empty folder for files the target writes (on /dev/shm when it exists, so that the
// flushes of atomic writes cost nothing); emptied again by clear(), removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return _path; }  // ends with '/'
    void clear() const;
    void write(const std::string& name, std::string_view contents) const;

private:
    std::string _path;
};

// The generated asset pack (NAMAKO_RESOURCES, else the build's own Resources folder).
std::string resourceFolder();

// Consumes fuzz bytes front to back; answers zeros once they run out.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    bool empty() const { return _position >= _size; }
    uint8_t byte();
    // A value in [0, bound), bound > 0.
    unsigned below(unsigned bound);
    // Up to maxLength bytes, its length chosen by the input.
    std::string text(size_t maxLength);
    // Everything not consumed yet.
    std::string rest();

private:
    const uint8_t* _data;
    size_t _size;
    size_t _position = 0;
};

}  // namespace fuzz
