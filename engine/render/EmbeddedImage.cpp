/*
 * Turns base64 text into raw bytes in two steps that share no state. Base64 decoding comes first,
 * and its output goes to zlib, which unpacks it chunk by chunk under a size limit. A failure in
 * either step ends the whole decode with nullopt, so a caller gets the complete data or nothing.
 */
#include "engine/render/EmbeddedImage.h"

#include <zlib.h>

namespace eng {

namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::vector<unsigned char>> EmbeddedImage::decodeBase64(const std::string& text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() * 3 / 4);
    // Each character adds 6 bits at the low end, and a byte leaves once 8 are waiting. "TW" gives
    // 19 and 22: 12 bits with value 1238, and 1238 >> 4 is 77, 'M', with 4 bits kept for the next
    // byte.
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = base64Value(c);
        // Once a '=' was seen, only more '=' or white space may follow.
        if (value < 0 || padding) return std::nullopt;
        buffer = (buffer << 6) | unsigned(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<std::vector<unsigned char>> EmbeddedImage::inflate(const std::vector<unsigned char>& compressed,
                                                                  size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // 32: detect gzip or zlib
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<unsigned char> out;
    unsigned char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        // Input that ends early makes zlib return something other than Z_OK once it can make no
        // more progress, so the loop ends and the result is refused.
        result = ::inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        size_t produced = sizeof chunk - stream.avail_out;
        // out never grows past limit, so this subtraction cannot wrap around.
        if (produced > limit - out.size()) {
            result = Z_BUF_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::vector<unsigned char>> EmbeddedImage::decode(const std::string& base64Text) {
    auto compressed = decodeBase64(base64Text);
    if (!compressed || compressed->empty()) return std::nullopt;
    return inflate(*compressed);
}

}  // namespace eng
