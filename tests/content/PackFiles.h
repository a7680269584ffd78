#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

// Small readers for the generated files.
std::optional<std::vector<unsigned char>> readBytes(const std::string& path);
bool hasSignature(const std::string& path, const std::string& magic);
// Pixel width and height from a PNG's header chunk.
std::optional<std::pair<int, int>> pngSize(const std::string& path);
// Length in seconds of an Ogg Vorbis file: the last page's granule position over the sample
// rate of the identification header.
std::optional<double> oggDuration(const std::string& path);

}  // namespace content
