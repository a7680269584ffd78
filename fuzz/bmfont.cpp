// BMFont files in any form: any bytes give a configuration or none; with a configuration, a
// label lays out and draws a text of present and missing characters on the font's pages (each
// page a picture of its own), and shows every character of the text, none dropped.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/draw/Renderer.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/TextureCache.h"

namespace {

// Pictures standing in for the pages: a few distinct ones, so that a label of several pages
// draws a batch per page.
eng::Texture2D* pagePicture(size_t page) {
    static const std::vector<eng::RefPtr<eng::Texture2D>> pictures = [] {
        std::vector<eng::RefPtr<eng::Texture2D>> made;
        for (int i = 0; i < 4; ++i) made.push_back(eng::Texture2D::createEmpty(64 << i, 64, "fuzz page"));
        return made;
    }();
    return pictures[page % pictures.size()].get();
}

// Letters, a space, kana, punctuation kept at a line's end, characters fonts often lack, a
// newline and broken UTF-8.
const char* const kText = "AB C-d\nあいう。、？ ¥€ 海参\xFF\xC3 Z9";
constexpr size_t kCharacters = 23;  // without the newline; each broken byte is one character

void layOut(eng::BMFontConfiguration* font, float width, bool breakAnywhere) {
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(kText, font->getFileName(), width);
    label->setLineBreakWithoutSpace(breakAnywhere);
    if (label->getCharacterCount() != kCharacters)
        fuzz::fail("bmfont", "the label shows " + std::to_string(label->getCharacterCount()) + " characters of " +
                                 std::to_string(kCharacters));
    eng::Renderer renderer;
    renderer.beginFrame();
    label->visit(renderer, eng::AffineTransform());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFontConfiguration* font = eng::BMFontConfiguration::parse(text, "fuzz.fnt");
    if (font) {
        eng::TextureCache& textures = eng::TextureCache::getInstance();
        const std::vector<std::string>& pages = font->getPageNames();
        for (size_t page = 0; page < pages.size(); ++page) textures.addTexture(pagePicture(page), pages[page]);
        layOut(font, 0, false);
        layOut(font, 40, false);
        layOut(font, 40, true);
        textures.removeAllTextures();
    }
    eng::BMFontConfiguration::purgeCachedData();
    return 0;
}
