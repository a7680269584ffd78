#pragma once

#include <string>
#include <vector>

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextAlignment.h"

namespace eng {

// A text drawn with a bitmap font (BMFont .fnt and its page pictures). Every character of the
// text except newlines is one child sprite, in text order, so that a subclass can colour,
// scale, hide and show characters by index. "\n" starts a new line; with a width limit lines
// also break at spaces, or between any two characters with setLineBreakWithoutSpace(true).
// Lines align left, centre or right within the longest line. Colour and opacity cascade to the
// characters. Anchor (0.5, 0.5); the content size is the laid-out text's size.
// A font of several pages draws one batch per page: the characters of page 0 first, then those
// of page 1, and so on.
// A missing font or page picture gives an empty, invisible label. A character the font lacks is
// drawn as the font's replacement glyph (its "invalid character" glyph, else its question mark)
// or, when it has none, as a hollow box; it is reported once per font and character.
class LabelBMFont : public SpriteBatchNode {
public:
    static RefPtr<LabelBMFont> create();
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0,
                                      TextAlignment alignment = TextAlignment::Left,
                                      Vec2 imageOffset = Vec2());

    LabelBMFont();

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    BMFontConfiguration* getConfiguration() const { return _configuration.get(); }

    // Width limit in points; 0 means none.
    void setWidth(float width);
    float getWidth() const { return _width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return _alignment; }
    void setLineBreakWithoutSpace(bool breakAnywhere);
    bool isLineBreakWithoutSpace() const { return _lineBreakWithoutSpace; }

    // The character sprite at a character index (newlines have none); nullptr past the end.
    Sprite* getCharacterSprite(size_t index) const;
    size_t getCharacterCount() const { return getChildrenCount(); }

    std::string getShownName() const override { return _text; }
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // The layout step, run on every change of text, font, width or alignment. Subclasses that
    // override it call this base version to lay the characters out.
    virtual void updateLabel();

protected:
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextAlignment alignment, Vec2 imageOffset);

private:
    struct Character;
    void loadFont(const std::string& fntFile);
    std::vector<Character> createCharacters(const std::u32string& codePoints);
    const BMFontGlyph* replacementFor(char32_t missing);
    const BMFontGlyph* boxGlyph();
    std::vector<std::vector<size_t>> breakLines(const std::vector<Character>& characters) const;
    void placeLines(std::vector<Character>& characters, const std::vector<std::vector<size_t>>& lines);

    std::string _text;
    std::string _fntFile;
    RefPtr<BMFontConfiguration> _configuration;
    std::vector<RefPtr<Texture2D>> _pageTextures;  // by page id; the first is the batch's texture
    RefPtr<Texture2D> _boxTexture;                 // made when a character needs the box
    BMFontGlyph _boxGlyph;
    float _width = 0;
    TextAlignment _alignment = TextAlignment::Left;
    bool _lineBreakWithoutSpace = false;
    Vec2 _imageOffset;
    bool _initialized = false;
};

}  // namespace eng
