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
    // Inflated data is refused beyond this: more than any picture the engine takes.
    static constexpr size_t kMaxInflatedBytes = size_t(384) << 20;

    // Inflates gzip or zlib data (detected from the header) of at most `limit` bytes; nullopt
    // when it is not valid, ends early or inflates beyond the limit.
    static std::optional<std::vector<unsigned char>> inflate(const std::vector<unsigned char>& compressed,
                                                             size_t limit = kMaxInflatedBytes);
    // Both steps: the encoded picture bytes (PNG …).
    static std::optional<std::vector<unsigned char>> decode(const std::string& base64Text);
};

}  // namespace eng
