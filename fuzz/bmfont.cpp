// BMFont text files: any text gives a configuration or none, and every character and kerning
// pair of a configuration can be looked up.
#include <string>

#include "FuzzSupport.h"
#include "engine/render/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFontConfiguration* font = eng::BMFontConfiguration::parse(text, "fuzz.fnt");
    for (char32_t c = 0; font && c < 0x3100; ++c) {
        font->getGlyph(c);
        font->getKerning(c, c + 1);
    }
    eng::BMFontConfiguration::purgeCachedData();
    return 0;
}
