/*
 * Decodes UTF-8 text limited to one-byte and three-byte sequences, and counts substrings. The
 * decoder goes from lead byte to lead byte and stops at the first sequence it cannot accept;
 * codePointsOf reuses it but ignores the verdict.
 */
#include "tests/content/Utf8.h"

namespace content {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool decodeOneAndThreeByte(const std::string& text, std::vector<char32_t>& codePoints,
                           size_t& badOffset) {
    codePoints.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            codePoints.push_back(lead);
            i += 1;
            continue;
        }
        const bool threeByteLead = (lead & 0xF0) == 0xE0;
        // The length test comes before the reads of i + 1 and i + 2, so a truncated sequence at
        // the end is never read past.
        if (!threeByteLead || i + 3 > text.size()) {
            badOffset = i;
            return false;
        }
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (!isContinuation(b1) || !isContinuation(b2)) {
            badOffset = i;
            return false;
        }
        // な is E3 81 AA: 0x3000 from the lead, 0x40 and 0x2A from the rest, together 0x306A.
        const char32_t cp = (char32_t(lead & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
        const bool overlong = cp < 0x800;
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate) {
            badOffset = i;
            return false;
        }
        codePoints.push_back(cp);
        i += 3;
    }
    return true;
}

std::u32string codePointsOf(const std::string& text) {
    std::vector<char32_t> codePoints;
    size_t badOffset = 0;
    // On failure the code points before the bad sequence remain and are returned.
    decodeOneAndThreeByte(text, codePoints, badOffset);
    return std::u32string(codePoints.begin(), codePoints.end());
}

size_t countOccurrences(const std::string& text, const std::string& needle) {
    if (needle.empty()) return 0;
    size_t count = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + needle.size())) {
        ++count;
    }
    return count;
}

}  // namespace content
