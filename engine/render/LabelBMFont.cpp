/*
 * Turns a UTF-8 string into one child sprite per visible character and lays the sprites out in
 * lines. Each setter stores its value and, once the label is initialised, calls updateLabel, which
 * drops the old sprites, decodes the text, picks glyphs, groups character indices into lines and
 * then positions the sprites. loadFont has to run before that, because it fills the configuration
 * and page textures the layout reads. Glyph measures are font pixels and are divided by the
 * content scale to give points.
 */
#include "engine/render/LabelBMFont.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-8 to code points; a byte that does not start a valid sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length; 0 marks a continuation byte or a
        // value no sequence starts with. Example: C3 A9 has 0xC3 >> 5 == 6, so length 2; 0xC3 &
        // 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        char32_t cp = length == 1   ? byte
                      : length == 2 ? byte & 0x1F
                      : length == 3 ? byte & 0x0F
                                    : byte & 0x07;
        // Checking the length against the end first keeps the loop below from reading past the
        // string when the text stops inside a sequence.
        bool valid = length != 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : kReplacementCharacter);
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found. A text ending in E3 81 gives two replacement characters.
        i += valid ? length : 1;
    }
    return out;
}

float contentScale() {
    return Director::getInstance().getContentScaleFactor();
}

// Bounds of the missing-character box's height in font pixels: visible on the smallest font, and
// no large picture made for a damaged font's absurd base line.
constexpr int kMinBoxHeight = 4;
constexpr int kMaxBoxHeight = 256;

// A white hollow box with a one-pixel border, one picture per size.
Texture2D* missingCharacterBox(int width, int height) {
    // The map holds a reference to each picture for the life of the process, so labels whose boxes
    // have the same size share one. A failed attempt leaves a null entry, and the next call tries
    // again.
    static std::map<std::pair<int, int>, RefPtr<Texture2D>> boxes;
    RefPtr<Texture2D>& box = boxes[{width, height}];
    if (box) return box.get();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("LabelBMFont: no picture for the missing-character box (%s); such characters take an empty place",
            SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // The pitch is the row length in bytes and may include padding, so rows are found through
        // it and not through the width.
        auto* row = static_cast<uint32_t*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < width; ++x) {
            bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            row[x] = border ? 0xFFFFFFFFu : 0u;
        }
    }
    box = Texture2D::createWithSurface(surface, "missing-character box");
    return box.get();
}

}  // namespace

// Working record of one code point during a single layout pass. Lines refer to these records by
// index. A newline has neither glyph nor sprite, so it must be skipped before either is used.
struct LabelBMFont::Character {
    char32_t codePoint = 0;
    bool newline = false;
    const BMFontGlyph* glyph = nullptr;  // the font's, its replacement or the box; none for a newline
    float advance = 0;  // points
    RefPtr<Sprite> sprite;
    bool isSpace() const { return codePoint == U' '; }
};

RefPtr<LabelBMFont> LabelBMFont::create() {
    return makeRef<LabelBMFont>();
}

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                        TextAlignment alignment, Vec2 imageOffset) {
    RefPtr<LabelBMFont> label = makeRef<LabelBMFont>();
    label->initWithString(text, fntFile, width, alignment, imageOffset);
    return label;
}

LabelBMFont::LabelBMFont() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, Vec2 imageOffset) {
    _width = width;
    _alignment = alignment;
    _imageOffset = imageOffset;
    // The font is loaded while _initialized is still false, and setString then does the one
    // layout. The result tells only whether the configuration was found; a missing page picture
    // hides the label but still returns true.
    loadFont(fntFile);
    _initialized = true;
    setString(text);
    return _configuration != nullptr;
}

void LabelBMFont::loadFont(const std::string& fntFile) {
    _fntFile = fntFile;
    _configuration = BMFontConfiguration::create(fntFile);
    // The box is sized from the font's base line, so the old one is dropped and boxGlyph makes a
    // new one on demand.
    _boxTexture = nullptr;
    _pageTextures.clear();
    bool pagesLoaded = _configuration != nullptr;
    for (const std::string& page : _configuration ? _configuration->getPageNames() : std::vector<std::string>()) {
        // A page that fails to load still takes its slot, which keeps the vector index equal to
        // the page id.
        _pageTextures.emplace_back(TextureCache::getInstance().addImage(page));
        pagesLoaded = pagesLoaded && _pageTextures.back();
    }
    _texture = _pageTextures.empty() ? nullptr : _pageTextures.front();
    if (!pagesLoaded) setVisible(false);
}

// One pass per page, so that the renderer merges each page's characters into one batch.
void LabelBMFont::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (_pageTextures.size() < 2 || !isVisible()) {
        SpriteBatchNode::visit(renderer, parentTransform);
        return;
    }
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // Sorting comes before the passes, so that within each page the children keep their draw
    // order. This path replaces the base visit, so it does the transform, sorting and drawing
    // itself.
    sortChildrenIfNeeded();
    draw(renderer, transform);
    auto pageOf = [this](const Node* child) {
        const auto* sprite = dynamic_cast<const Sprite*>(child);
        for (size_t page = 0; sprite && page < _pageTextures.size(); ++page)
            if (sprite->getTexture() == _pageTextures[page].get()) return page;
        return _pageTextures.size();  // not a page's character: drawn last
    };
    for (size_t page = 0; page <= _pageTextures.size(); ++page)
        for (const RefPtr<Node>& child : getChildren())
            if (pageOf(child.get()) == page) child->visit(renderer, transform);
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    loadFont(fntFile);
    if (_initialized) updateLabel();
}

// The layout is rebuilt even for an equal text, so sprites obtained earlier from
// getCharacterSprite are no longer the label's children.
void LabelBMFont::setString(const std::string& text) {
    _text = text;
    if (_initialized) updateLabel();
}

void LabelBMFont::setWidth(float width) {
    _width = width;
    if (_initialized) updateLabel();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    _alignment = alignment;
    if (_initialized) updateLabel();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakAnywhere) {
    _lineBreakWithoutSpace = breakAnywhere;
    if (_initialized) updateLabel();
}

// The index counts sprites, not code points: in "a\nb" index 1 is the 'b'.
Sprite* LabelBMFont::getCharacterSprite(size_t index) const {
    const auto& children = getChildren();
    return index < children.size() ? dynamic_cast<Sprite*>(children[index].get()) : nullptr;
}

void LabelBMFont::updateLabel() {
    removeAllChildren(true);
    if (!_configuration) {
        setContentSize(Size());
        return;
    }
    std::vector<Character> characters = createCharacters(decodeUtf8(_text));
    for (const Character& c : characters) {
        if (c.newline) continue;
        Node::addChild(c.sprite, 0, kInvalidTag);
        // New sprites take over the label's current displayed colour and opacity here, as they
        // were not yet children when those were last set.
        c.sprite->updateDisplayedColor(getDisplayedColor());
        c.sprite->updateDisplayedOpacity(getDisplayedOpacity());
    }
    placeLines(characters, breakLines(characters));
}

// Makes one record per code point, newlines included. Every other record leaves here with a glyph,
// since replacementFor falls back to the box when the font offers nothing.
std::vector<LabelBMFont::Character> LabelBMFont::createCharacters(const std::u32string& codePoints) {
    float scale = contentScale();
    std::vector<Character> characters;
    characters.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        Character c;
        c.codePoint = cp;
        if (cp == U'\n') {
            c.newline = true;
            characters.push_back(c);
            continue;
        }
        c.glyph = _configuration->getGlyph(cp);
        if (!c.glyph) c.glyph = replacementFor(cp);
        // The address tells the box from the font's glyphs. The box has its own texture, so
        // neither a page nor the image offset applies to it.
        if (c.glyph == &_boxGlyph) {
            c.sprite = Sprite::createWithTexture(_boxTexture, Rect(Vec2(), c.glyph->rect.size / scale));
        } else {
            // The image offset is in points, as it is added after the division. With scale 2,
            // origin (20, 40), size (16, 24) and offset (3, 5) the rectangle starts at (13, 25)
            // and measures 8 by 12.
            Rect rect(c.glyph->rect.origin / scale + _imageOffset, c.glyph->rect.size / scale);
            c.sprite = Sprite::createWithTexture(_pageTextures[size_t(c.glyph->page)], rect);
        }
        c.advance = c.glyph->xAdvance / scale;
        c.sprite->setVisible(true);
        characters.push_back(c);
    }
    return characters;
}

const BMFontGlyph* LabelBMFont::replacementFor(char32_t missing) {
    const BMFontGlyph* replacement = _configuration->getReplacementGlyph();
    if (!replacement) replacement = boxGlyph();
    if (_configuration->takeMissingCharacterReport(missing))
        log("LabelBMFont: font '%s' lacks character U+%04X (of \"%s\"); it is drawn as %s", _fntFile.c_str(),
            unsigned(missing), _text.c_str(), replacement == &_boxGlyph ? "a box" : "the font's replacement glyph");
    return replacement;
}

// A box as high as the font's base line and half as wide, with a pixel of space on either side.
const BMFontGlyph* LabelBMFont::boxGlyph() {
    if (!_boxTexture) {
        float base = _configuration->getBase() > 0 ? _configuration->getBase() : _configuration->getLineHeight();
        // Clamping happens before the conversion to int, so a huge base line cannot overflow it. A
        // base of 26 gives a box 26 high and 13 wide with an advance of 15; a base of 2 is raised
        // to 4.
        int height = int(std::clamp(base, float(kMinBoxHeight), float(kMaxBoxHeight)));
        int width = height / 2;
        _boxTexture = missingCharacterBox(width, height);
        _boxGlyph = {Rect(0, 0, float(width), float(height)), 0, 1, 0, float(width + 2)};
    }
    return &_boxGlyph;
}

namespace {

// Marks that Japanese and Chinese typesetting keep at the end of a line.
bool closesALine(char32_t cp) {
    static constexpr std::u32string_view kClosing = U"、。，．：；？！）］｝」』】〉》〕,.!?:;)]}";
    return kClosing.find(cp) != std::u32string_view::npos;
}

}  // namespace

// Returns lines of indices into the characters; newlines appear in none. There is at least one
// line, so an empty text is still one line high, and two newlines in a row leave an empty line
// between them.
std::vector<std::vector<size_t>> LabelBMFont::breakLines(const std::vector<Character>& characters) const {
    std::vector<std::vector<size_t>> lines(1);
    float penX = 0;
    bool lineHasContent = false;
    auto newLine = [&] {
        lines.emplace_back();
        penX = 0;
        lineHasContent = false;
    };
    auto append = [&](size_t i) {
        lines.back().push_back(i);
        penX += characters[i].advance;
        if (!characters[i].isSpace()) lineHasContent = true;
    };
    // A line breaks only after it holds something other than spaces, so a character wider than the
    // limit is still placed instead of breaking forever. With limit 60 and the pen at 50, an
    // advance of 10 fits and 12 does not.
    auto overflows = [&](float extra) { return _width > 0 && lineHasContent && penX + extra > _width; };

    size_t i = 0, n = characters.size();
    while (i < n) {
        const Character& c = characters[i];
        if (c.newline) {
            newLine();
            ++i;
        } else if (_width <= 0 || c.isSpace()) {
            // Spaces are added even past the limit, so they stay at the end of the line and do not
            // open the next one.
            append(i++);
        } else if (_lineBreakWithoutSpace) {
            if (overflows(c.advance)) {
                // Closing punctuation never starts a line: the character before it goes along.
                const bool carry = closesALine(c.codePoint) && lines.back().size() > 1;
                const size_t carried = carry ? lines.back().back() : 0;
                if (carry) lines.back().pop_back();
                newLine();
                if (carry) append(carried);
            }
            append(i++);
        } else {
            // The whole word is measured before any of it is placed. With limit 100 and the pen at
            // 70, a word of 40 moves to the next line; one of 250 made of 10-wide characters then
            // fills three lines.
            size_t end = i;
            float wordWidth = 0;
            while (end < n && !characters[end].newline && !characters[end].isSpace())
                wordWidth += characters[end++].advance;
            if (overflows(wordWidth)) newLine();
            // A word longer than a whole line breaks between its characters.
            for (; i < end; ++i) {
                if (overflows(characters[i].advance)) newLine();
                append(i);
            }
        }
    }
    return lines;
}

void LabelBMFont::placeLines(std::vector<Character>& characters,
                             const std::vector<std::vector<size_t>>& lines) {
    float scale = contentScale();
    float lineHeight = _configuration->getLineHeight() / scale;
    float totalHeight = lineHeight * float(lines.size());
    std::vector<float> lineWidths;
    for (size_t l = 0; l < lines.size(); ++l) {
        // The y axis points up, so the first line has the highest top: two lines of 20 have their
        // tops at 40 and 20.
        float lineTop = totalHeight - float(l) * lineHeight;
        float penX = 0, lineWidth = 0;
        const Character* previous = nullptr;
        for (size_t index : lines[l]) {
            Character& c = characters[index];
            // Kerning applies between neighbours on the same line, looked up by the text's own
            // code points even where a replacement glyph is drawn.
            if (previous) penX += _configuration->getKerning(previous->codePoint, c.codePoint) / scale;
            Size size = c.glyph->rect.size / scale;
            c.sprite->setPosition(penX + c.glyph->xOffset / scale + size.width * 0.5f,
                                  lineTop - c.glyph->yOffset / scale - size.height * 0.5f);
            penX += c.advance;
            // Trailing spaces move the pen but not the width, so they do not push centred or
            // right-aligned text off its place.
            if (!c.isSpace()) lineWidth = penX;
            previous = &c;
        }
        lineWidths.push_back(lineWidth);
    }
    float contentWidth = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    // Lines are first set from the left, because the shift needs the widest line. For a width of
    // 100, a line of 60 moves by 20 when centred and by 40 when right-aligned.
    if (_alignment != TextAlignment::Left) {
        float factor = _alignment == TextAlignment::Center ? 0.5f : 1.f;
        for (size_t l = 0; l < lines.size(); ++l) {
            float shift = (contentWidth - lineWidths[l]) * factor;
            for (size_t index : lines[l]) {
                Sprite* sprite = characters[index].sprite;
                sprite->setPosition(sprite->getPosition() + Vec2(shift, 0));
            }
        }
    }
    setContentSize(Size(contentWidth, totalHeight));
}

}  // namespace eng
