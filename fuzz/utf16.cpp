// UTF-8 <-> UTF-16 for the Java side, judged against the C library's iconv: text that iconv
// converts converts to the same code units and back to the same bytes; text it refuses comes
// out with replacement characters, still well-formed.
#include <iconv.h>

#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/jni/Utf16.h"

namespace {

// The whole input converted by iconv, or nullopt when iconv refuses any of it.
std::optional<std::string> convert(const char* to, const char* from, const char* bytes, size_t length) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) fuzz::fail("utf16", "iconv cannot convert");
    // Four bytes for each input byte are more than either direction needs: ASCII doubles in
    // UTF-16, and a two-byte unit becomes at most three bytes of UTF-8. The extra 16 keep the
    // buffer from being empty for empty input.
    std::string out(length * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes);
    char* outPosition = out.data();
    size_t inLeft = length, outLeft = out.size();
    size_t result = iconv(converter, &in, &inLeft, &outPosition, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    // Cuts off the unused tail: three ASCII letters get a buffer of 28 bytes, leave 22 of them and
    // so give 6.
    out.resize(out.size() - outLeft);
    return out;
}

// Writes the low byte first whatever the machine's byte order, to match iconv's UTF-16LE: 0x3042
// becomes 42 30.
std::string asBytes(const std::vector<uint16_t>& units) {
    std::string bytes;
    for (uint16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

bool isWellFormedUtf8(const std::string& text) {
    return convert("UTF-16LE", "UTF-8", text.data(), text.size()).has_value();
}

void checkFromUtf8(const std::string& utf8) {
    std::vector<uint16_t> units = eng::Utf16::fromUtf8(utf8);
    std::optional<std::string> expected = convert("UTF-16LE", "UTF-8", utf8.data(), utf8.size());
    std::string back = eng::Utf16::toUtf8(units);
    if (expected) {
        if (asBytes(units) != *expected) fuzz::fail("utf16", "UTF-8 to UTF-16 differs from iconv");
        if (back != utf8) fuzz::fail("utf16", "well-formed UTF-8 did not survive the round trip");
    } else {
        bool replaced = false;
        for (uint16_t unit : units) replaced = replaced || unit == eng::Utf16::replacementCharacter;
        if (!replaced) fuzz::fail("utf16", "ill-formed UTF-8 converted without a replacement character");
    }
    // Holds in both cases: even ill-formed input must come back as well-formed text.
    if (!isWellFormedUtf8(back)) fuzz::fail("utf16", "UTF-16 to UTF-8 gave ill-formed UTF-8");
}

void checkToUtf8(const uint8_t* data, size_t size) {
    // An odd last byte is dropped, so five bytes give two units.
    std::vector<uint16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    std::string utf8 = eng::Utf16::toUtf8(units);
    if (!isWellFormedUtf8(utf8)) fuzz::fail("utf16", "UTF-16 to UTF-8 gave ill-formed UTF-8");
    std::string bytes = asBytes(units);
    std::optional<std::string> expected = convert("UTF-8", "UTF-16LE", bytes.data(), bytes.size());
    // An unpaired surrogate makes iconv refuse the input. There is then nothing to compare with,
    // and only the check for well-formed output above applies.
    if (expected && utf8 != *expected) fuzz::fail("utf16", "UTF-16 to UTF-8 differs from iconv");
}

}  // namespace

// The same bytes are read twice, once as UTF-8 and once as little-endian UTF-16 units, so one
// input tries both directions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    checkToUtf8(data, size);
    return 0;
}
