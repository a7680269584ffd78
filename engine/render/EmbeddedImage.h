#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Pictures embedded in property lists as text: base64 of gzip (or zlib) compressed bytes.
class EmbeddedImage {
public:
    // nullopt when the text is not valid base64.
    static std::optional<std::vector<unsigned char>> decodeBase64(const std::string& text);
    // Inflates gzip or zlib data (detected from the header); nullopt when it is not valid.
    static std::optional<std::vector<unsigned char>> inflate(const std::vector<unsigned char>& compressed);
    // Both steps: the encoded picture bytes (PNG …).
    static std::optional<std::vector<unsigned char>> decode(const std::string& base64Text);
};

}  // namespace eng
