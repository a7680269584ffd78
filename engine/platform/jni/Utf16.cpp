/*
 * Converts text between UTF-8 and UTF-16 by way of single code points. fromUtf8() decodes one
 * character at a time and appends it as one or two units; toUtf8() joins surrogate pairs and
 * appends one to four bytes. Faulty input never stops a conversion: it turns into replacement
 * characters and reading goes on behind it. The helpers keep no state besides the position and
 * output passed to them.
 */
#include "engine/platform/jni/Utf16.h"

namespace eng {

namespace {

// Decodes one character at utf8[pos] and advances pos. An ill-formed sequence yields the
// replacement character and consumes its maximal well-formed prefix (at least one byte), so that
// decoding resumes at the first byte that cannot continue it.
char32_t decodeUtf8(std::string_view utf8, size_t& pos) {
    // Bytes are read as unsigned, since a plain char may be negative and would fail the range
    // tests below. The caller guarantees that pos is inside the text.
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
    const uint8_t lead = byteAt(pos++);
    if (lead < 0x80) return lead;

    int continuationCount;
    char32_t value;
    // Only the second byte can have a narrower range. After E0 it starts at A0 because E0 A0 80 is
    // U+0800, the first character that needs three bytes; after ED it ends at 9F because ED 9F BF
    // is U+D7FF, just below the surrogates.
    uint8_t secondMin = 0x80, secondMax = 0xBF;  // narrower for the lead bytes that need it
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuationCount = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuationCount = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
        if (lead == 0xED) secondMax = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuationCount = 3;
        value = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;  // no overlong forms
        if (lead == 0xF4) secondMax = 0x8F;  // nothing above U+10FFFF
    } else {
        // Reached by stray continuation bytes (80 to BF), by C0 and C1, which could only begin
        // overlong forms, and by F5 and above. Just that one byte is consumed.
        return Utf16::replacementCharacter;
    }

    for (int i = 0; i < continuationCount; ++i) {
        const uint8_t low = i == 0 ? secondMin : 0x80;
        const uint8_t high = i == 0 ? secondMax : 0xBF;
        // pos stays on the offending byte, which is then decoded afresh: E2 82 41 gives U+FFFD
        // followed by "A".
        if (pos >= utf8.size() || byteAt(pos) < low || byteAt(pos) > high) return Utf16::replacementCharacter;
        // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to
        // 0x20AC, the euro sign.
        value = (value << 6) | (byteAt(pos++) & 0x3F);
    }
    return value;
}

void appendUtf16(std::vector<uint16_t>& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<uint16_t>(c));
        return;
    }
    // The remaining 20 bits are split into two tens. U+1F600 becomes 0xF600, giving D800 + 3D =
    // D83D and DC00 + 200 = DE00.
    c -= 0x10000;
    out.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isHighSurrogate(uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::vector<uint16_t> Utf16::fromUtf8(std::string_view utf8) {
    std::vector<uint16_t> out;
    // Enough for any input: a unit never takes less than one byte, and a four-byte character makes
    // only two units.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) appendUtf16(out, decodeUtf8(utf8, pos));
    return out;
}

std::string Utf16::toUtf8(std::span<const uint16_t> utf16) {
    std::string out;
    // Upper bound: a single unit makes at most three bytes, and a surrogate pair makes four from
    // two units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const uint16_t unit = utf16[i];
        // A high surrogate at the end, or before anything but a low one, is replaced alone and the
        // next unit is examined by itself, so D83D D83D DE00 gives U+FFFD and then U+1F600.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace eng
