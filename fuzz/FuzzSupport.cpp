/*
 * Gives the fuzz targets a way to fail, files to work on and choices drawn from the input. A
 * ScratchFolder owns its directory from constructor to destructor, and clear() empties it while
 * the path stays valid. A ByteReader moves one position forward through bytes it does not own, so
 * the order of the calls decides what each of them reads.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

void fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz %s: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

ScratchFolder::ScratchFolder(const std::string& name) {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps runs going on at the same time out of each other's folder.
    std::filesystem::path folder = base / ("namako-fuzz-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    _path = folder.string() + "/";
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a filesystem error is reported here instead of thrown out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

void ScratchFolder::clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_path, error))
        std::filesystem::remove_all(entry.path(), error);
}

void ScratchFolder::write(const std::string& name, std::string_view contents) const {
    std::ofstream out(_path + name, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string resourceFolder() {
    const char* fromEnvironment = std::getenv("NAMAKO_RESOURCES");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return NAMAKO_FUZZ_RESOURCES;
}

uint8_t ByteReader::byte() {
    return _position < _size ? _data[_position++] : 0;
}

unsigned ByteReader::below(unsigned bound) {
    // Takes two bytes, the high one first: 0x01 0x02 makes 258, and below(10) answers 8. A bound
    // above 65536 leaves the upper values out of reach.
    unsigned value = byte();
    value = (value << 8) | byte();
    return value % bound;
}

std::string ByteReader::text(size_t maxLength) {
    // The + 1 lets maxLength itself be drawn.
    size_t length = below(static_cast<unsigned>(maxLength + 1));
    size_t available = _position < _size ? _size - _position : 0;
    if (length > available) length = available;
    std::string result(reinterpret_cast<const char*>(_data + _position), length);
    _position += length;
    return result;
}

std::string ByteReader::rest() {
    std::string result = _position < _size ? std::string(reinterpret_cast<const char*>(_data + _position), _size - _position) : "";
    _position = _size;
    return result;
}

}  // namespace fuzz
