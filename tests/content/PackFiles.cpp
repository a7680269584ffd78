/*
 * Reads whole files or just their first bytes, and picks a few header fields at fixed offsets from
 * PNG and Ogg Vorbis data. A file that cannot be opened, or is too short for the fields needed,
 * gives an empty optional or false, so callers can report it by name.
 */
#include "tests/content/PackFiles.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace content {

namespace {

// Starts at the last byte, which is the most significant: 44 AC 00 00 in hexadecimal gives 0xAC44,
// which is 44100. The caller must make sure that count bytes exist from "at" on.
uint64_t littleEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

uint32_t bigEndian32(const std::vector<unsigned char>& bytes, size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
}

}  // namespace

std::optional<std::vector<unsigned char>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool hasSignature(const std::string& path, const std::string& magic) {
    std::ifstream in(path, std::ios::binary);
    std::string head(magic.size(), '\0');
    return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == magic;
}

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    const auto bytes = readBytes(path);
    // The width fills bytes 16 to 19 and the height bytes 20 to 23, so 24 bytes are needed.
    if (!bytes || bytes->size() < 24 || !hasSignature(path, "\x89PNG\r\n\x1a\n")) return std::nullopt;
    return std::make_pair(static_cast<int>(bigEndian32(*bytes, 16)), static_cast<int>(bigEndian32(*bytes, 20)));
}

std::optional<double> oggDuration(const std::string& path) {
    const auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    const std::string data(bytes->begin(), bytes->end());
    const size_t header = data.find("\x01vorbis");
    const size_t lastPage = data.rfind("OggS");
    // The rate ends at header + 15 and the granule position at lastPage + 13; these bounds keep
    // both reads inside the data.
    if (header == std::string::npos || lastPage == std::string::npos || header + 16 > data.size() ||
        lastPage + 14 > data.size()) {
        return std::nullopt;
    }
    // Identification header: packet type and "vorbis" (7 bytes), version (4), channels (1), rate (4).
    const uint64_t rate = littleEndian(*bytes, header + 12, 4);
    const uint64_t granule = littleEndian(*bytes, lastPage + 6, 8);
    if (rate == 0) return std::nullopt;
    return static_cast<double>(granule) / static_cast<double>(rate);
}

}  // namespace content
