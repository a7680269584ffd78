/*
 * Tests bitmap-font labels by writing small font files and pictures, building labels or font
 * configurations from them, and comparing child positions, sizes, rendered pixels and log lines
 * with values worked out by hand. The fixture writes font.png and font.fnt before each test; later
 * tests add text, XML and binary fonts built by helpers, and derive damaged variants from them.
 * Font files count in pixels and labels in points, two pixels to a point, so expected positions
 * are halved. Configurations are kept by file name.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"

using namespace eng;

namespace {

// A label that colours one character after each layout, as a keyword label does.
class MarkingLabel : public LabelBMFont {
public:
    // Initialises after construction: a virtual updateLabel() called from a base constructor would
    // not reach the override below. A width of 0 sets no line limit.
    static RefPtr<MarkingLabel> create(const std::string& text, const std::string& font) {
        RefPtr<MarkingLabel> label = makeRef<MarkingLabel>();
        label->initWithString(text, font, 0, TextAlignment::Left, Vec2());
        return label;
    }
    // The base layout must run first, since it sets up the character sprites for the current text
    // and the colour goes on the result. The null check covers texts shorter than two characters.
    void updateLabel() override {
        ++layouts;
        LabelBMFont::updateLabel();
        if (Sprite* second = getCharacterSprite(1)) second->setColor({255, 0, 0});
    }
    int layouts = 0;
};

}  // namespace

// Font fixture: glyphs 8 × 12 px (4 × 6 points), advance 10 px (5 points), line height 16 px
// (8 points). 'A', 'B', 'C', 'あ' and a space; 'Z' is missing.
class LabelBMFontTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Columns 0 to 23 hold three solid 8-pixel glyphs and 32 to 39 hold 'あ'. Nothing is
        // painted from column 40 on, so the glyph placed there can be tested by position but not
        // by pixels.
        writePng("font.png", 64, 16, [](int x, int y) {
            bool glyph = y < 12 && (x < 24 || (x >= 32 && x < 40));
            return glyph ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        // The space has no size yet still advances 10 px, so it takes up width without drawing. Id
        // 12290 is the closing mark '。', which the punctuation test needs.
        writeText("font.fnt",
                  "info face=\"Fixture\" size=12 bold=0 italic=0 charset=\"\" unicode=1\n"
                  "common lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1 packed=0\n"
                  "page id=0 file=\"font.png\"\n"
                  "chars count=6\n"
                  "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=66 x=8 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=67 x=16 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=32 x=24 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=12354 x=32 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=12290 x=40 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "kernings count=0\n");
    }

    // Children come in text order and a newline has none, so an index counts characters without
    // newlines: in "AB AB" index 3 is the second A.
    static std::vector<Vec2> positions(const LabelBMFont* label) {
        std::vector<Vec2> out;
        for (const auto& child : label->getChildren()) out.push_back(child->getPosition());
        return out;
    }
};

TEST_F(LabelBMFontTest, NewlinesStartLinesAndEveryOtherCharacterIsAChildInOrder) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("AB\nC", "font.fnt");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getString(), "AB\nC");
    EXPECT_EQ(label->getShownName(), "AB\nC");
    ASSERT_EQ(label->getChildrenCount(), 3u);
    EXPECT_EQ(label->getContentSize(), Size(10, 16));
    // Positions are glyph centres. The label is 16 points high and a 6-point glyph hangs from the
    // top of its 8-point line, giving y 16 − 3 = 13 above and 8 − 3 = 5 below; x is the pen plus
    // half the width, 0 + 2 and 5 + 2.
    EXPECT_EQ(positions(label), (std::vector<Vec2>{{2, 13}, {7, 13}, {2, 5}}));
    EXPECT_EQ(label->getCharacterSprite(2)->getContentSize(), Size(4, 6));

    label->setString("あA");
    ASSERT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(10, 8));
}

TEST_F(LabelBMFontTest, WidthLimitBreaksAtSpacesOrBetweenAnyCharacters) {
    struct Case {
        const char* text;
        bool anywhere;
        size_t lines;
        float width;
    };
    // At 5 points a character, a limit of 12 holds two (10) and refuses a third (15), so "ABCAB"
    // becomes AB / CA / B. The expected width is that of the longest line, 10, so a space left at
    // a line's end does not count towards it.
    const Case cases[] = {
        {"AB AB", false, 2, 10},  // the second word moves down; the space stays behind
        {"AB AB AB", false, 3, 10},
        {"ABCAB", false, 3, 10},  // a word longer than a line breaks between characters
        {"ABCAB", true, 3, 10},
        {"A B", false, 1, 15},  // fits: 15 points exceed no limit of 16
        {"AB\nABCAB", true, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<LabelBMFont> label =
            LabelBMFont::create(c.text, "font.fnt", c.anywhere ? 12 : (c.lines == 1 ? 16 : 12));
        label->setLineBreakWithoutSpace(c.anywhere);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 8.f * float(c.lines));
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    }
    RefPtr<LabelBMFont> label = LabelBMFont::create("AB AB", "font.fnt", 12);
    ASSERT_EQ(label->getChildrenCount(), 5u);
    EXPECT_EQ(positions(label)[3], Vec2(2, 5));  // second word starts the second line
}

// Breaking anywhere, a closing mark never starts a line: the character before it comes along.
TEST_F(LabelBMFontTest, ClosingPunctuationNeverStartsALine) {
    // Two characters fill 10 of the 12 points, so the break in "AB。" would fall right before the
    // mark. Taking B along leaves A alone at (2, 13) and puts B and the mark at x 2 and 7 on the
    // lower line.
    struct Case {
        const char* text;
        std::vector<Vec2> expected;
    } cases[] = {
        {"AB。", {{2, 13}, {2, 5}, {7, 5}}},  // "A" / "B。"
        {"ABA", {{2, 13}, {7, 13}, {2, 5}}},   // a letter still starts the next line
        {"A。", {{2, 5}, {7, 5}}},             // fits on one line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<LabelBMFont> label = LabelBMFont::create(c.text, "font.fnt", 12);
        label->setLineBreakWithoutSpace(true);
        EXPECT_EQ(positions(label), c.expected);
    }
}

// The lines are 15 and 5 points wide, so the short one has 10 to spare: left adds 0, centre 5,
// right 10, and half a glyph width makes the centres 2, 7 and 12.
TEST_F(LabelBMFontTest, LinesAlignWithinTheLongestLine) {
    struct Case {
        TextAlignment alignment;
        float shortLineX;
    };
    for (const Case& c :
         {Case{TextAlignment::Left, 2}, Case{TextAlignment::Center, 7}, Case{TextAlignment::Right, 12}}) {
        RefPtr<LabelBMFont> label = LabelBMFont::create("ABC\nA", "font.fnt", 0, c.alignment);
        EXPECT_FLOAT_EQ(label->getCharacterSprite(3)->getPositionX(), c.shortLineX);
        EXPECT_FLOAT_EQ(label->getCharacterSprite(0)->getPositionX(), 2);
    }
}

TEST_F(LabelBMFontTest, GlyphsAreDrawnWhereTheyAreLaidOut) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("A A", "font.fnt");
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setColor({0, 255, 0});
    auto target = render(label);
    // All three characters come from one page, so they go out in a single draw call.
    EXPECT_EQ(target->getRenderer().drawCallCount(), 1u);
    EXPECT_COLOR(at(target, 102, 103), (Color4B{0, 255, 0, 255}));  // first A: x 100…104, y 102…108
    EXPECT_COLOR(at(target, 107, 103), (Color4B{0, 0, 0, 255}));    // the space
    EXPECT_COLOR(at(target, 112, 103), (Color4B{0, 255, 0, 255}));  // second A: x 110…114
    EXPECT_COLOR(at(target, 102, 109), (Color4B{0, 0, 0, 255}));
}

// Colour and opacity are set while the label has two characters; the third appears only with the
// new text, so the loop also shows that sprites added later take over the label's values.
TEST_F(LabelBMFontTest, ColourAndOpacityCascadeToCharacters) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("AB", "font.fnt");
    label->setColor({10, 20, 30});
    label->setOpacity(100);
    label->setString("ABC");
    for (const auto& child : label->getChildren()) {
        EXPECT_EQ(child->getDisplayedColor(), (Color3B{10, 20, 30}));
        EXPECT_EQ(child->getDisplayedOpacity(), 100);
    }
}

// One text change must mean one layout: an extra pass inside setString() would push the count past
// 2. The mark has to return on index 1 without spreading to index 0.
TEST_F(LabelBMFontTest, SubclassLayoutRunsOnEveryTextChange) {
    RefPtr<MarkingLabel> label = MarkingLabel::create("ABC", "font.fnt");
    EXPECT_EQ(label->layouts, 1);
    label->setString("CBA");
    EXPECT_EQ(label->layouts, 2);
    ASSERT_EQ(label->getChildrenCount(), 3u);
    EXPECT_EQ(label->getCharacterSprite(1)->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(label->getCharacterSprite(0)->getColor(), (Color3B{255, 255, 255}));
}

// A character the font lacks is reported once per font and character, however often it is
// shown, and is drawn as a replacement (see the replacement tests below), never left out.
TEST_F(LabelBMFontTest, EachMissingCharacterIsReportedOncePerFont) {
    LogCapture log;
    // "AZZB" reports Z once for its two uses, "ZY" adds only Y, and "YZA" adds nothing: two lines
    // in total, each naming the font file. The count of four children shows that missing
    // characters keep their places.
    RefPtr<LabelBMFont> label = LabelBMFont::create("AZZB", "font.fnt");
    ASSERT_EQ(label->getChildrenCount(), 4u);
    RefPtr<LabelBMFont> again = LabelBMFont::create("ZY", "font.fnt");
    RefPtr<LabelBMFont> third = LabelBMFont::create("YZA", "font.fnt");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("U+005A"), 1u);
    EXPECT_EQ(log.count("U+0059"), 1u);
    EXPECT_EQ(log.count("font.fnt"), 2u);
}

TEST_F(LabelBMFontTest, MissingOrMalformedFontsGiveEmptyInvisibleLabels) {
    struct Case {
        const char* file;
        const char* contents;  // nullptr: no file
    };
    const Case cases[] = {
        {"nofont.fnt", nullptr},
        {"bad_char.fnt",
         "common lineHeight=16 base=12 pages=1\npage id=0 file=\"font.png\"\nchar id=65 x=zero\n"},
        {"no_common.fnt",
         "page id=0 file=\"font.png\"\nchar id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 "
         "xadvance=10\n"},
        {"two_pages.fnt", "common lineHeight=16 base=12 pages=2\npage id=0 file=\"font.png\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents) writeText(c.file, c.contents);
        LogCapture log;
        RefPtr<LabelBMFont> label = LabelBMFont::create("AB", c.file);
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(label->getChildrenCount(), 0u);
        EXPECT_EQ(label->getString(), "AB");
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.file));
    }
}

// The file is overwritten with text that is no font, so getting the same pointer back shows that
// the second create() did not take its result from the new contents.
TEST_F(LabelBMFontTest, FontConfigurationsAreCached) {
    BMFontConfiguration* first = BMFontConfiguration::create("font.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGlyphCount(), 6u);
    writeText("font.fnt", "garbage");
    EXPECT_EQ(BMFontConfiguration::create("font.fnt"), first);
}

namespace {

// A two-page font written in the three forms font tools write: 'A' and 'B' on page 0 (white
// glyphs of font.png), 'C' on page 1 (red glyphs of red.png), a kerning pair A-B of −2 px.
struct TwoPageGlyph {
    unsigned id, x, page;
};
// C sits at the same x as A but on the other page. A reader or label that ignored the page would
// show C in white instead of red, which the drawing test would catch.
const TwoPageGlyph kTwoPageGlyphs[] = {{65, 0, 0}, {66, 8, 0}, {67, 0, 1}};

std::string twoPageText() {
    std::string text = "info face=\"Two\" size=12\ncommon lineHeight=16 base=12 scaleW=64 scaleH=16 pages=2\n"
                       "page id=0 file=\"font.png\"\npage id=1 file=\"red.png\"\nchars count=3\n";
    for (const TwoPageGlyph& g : kTwoPageGlyphs)
        text += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) +
                " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=" + std::to_string(g.page) + " chnl=15\n";
    return text + "kernings count=1\nkerning first=65 second=66 amount=-2\n";
}

std::string twoPageXml() {
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"Two\" size=\"12\"/>\n"
                      "  <common lineHeight=\"16\" base=\"12\" scaleW=\"64\" scaleH=\"16\" pages=\"2\"/>\n"
                      "  <pages><page id=\"0\" file=\"font.png\"/><page id=\"1\" file=\"red.png\"/></pages>\n"
                      "  <chars count=\"3\">\n";
    for (const TwoPageGlyph& g : kTwoPageGlyphs)
        xml += "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) +
               "\" y=\"0\" width=\"8\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\" page=\"" +
               std::to_string(g.page) + "\" chnl=\"15\"/>\n";
    return xml + "  </chars>\n  <kernings count=\"1\"><kerning first=\"65\" second=\"66\" amount=\"-2\"/></kernings>\n</font>\n";
}

// Assembles a binary font block by block. field() and text() collect the content of the current
// block; endBlock() puts type and length in front and adds it to the output. Content not yet
// closed is missing from bytes().
class BinaryFont {
public:
    // Writes the low byte first: field(16, 2) gives 16, 0. Sizes go up to 4, since shifting a
    // 32-bit value by 32 or more is undefined. A negative number is cast to its width first, so
    // uint16_t(-2) is 65534 and gives 0xFE, 0xFF.
    BinaryFont& field(uint32_t value, int size) {
        for (int i = 0; i < size; ++i) _block += char((value >> (8 * i)) & 0xFF);
        return *this;
    }
    BinaryFont& text(const std::string& s) {
        _block += s;
        _block += '\0';
        return *this;
    }
    // The length covers the content alone, without the type byte and the four length bytes: a
    // kerning block of one pair says 10. Clearing lets the next block start empty.
    BinaryFont& endBlock(int type) {
        _bytes += char(type);
        std::string size;
        for (int i = 0; i < 4; ++i) size += char((_block.size() >> (8 * i)) & 0xFF);
        _bytes += size + _block;
        _block.clear();
        return *this;
    }
    std::string bytes() const { return _bytes; }

private:
    std::string _bytes = std::string("BMF\x03", 4);
    std::string _block;
};

std::string twoPageBinary() {
    BinaryFont font;
    font.field(12, 2).field(0, 1).field(0, 1).field(100, 2).field(1, 1).field(0, 4).field(0, 2).field(0, 1).text("Two").endBlock(1);
    font.field(16, 2).field(12, 2).field(64, 2).field(16, 2).field(2, 2).field(0, 1).field(0, 4).endBlock(2);
    // The names differ in length, so only the NULs tell where one ends; their order gives the page
    // numbers 0 and 1.
    font.text("font.png").text("red.png").endBlock(3);
    // A glyph record is 4 bytes of id, seven 2-byte values, then page and channel at one byte
    // each: 20 bytes, so 60 for the three glyphs.
    for (const TwoPageGlyph& g : kTwoPageGlyphs)
        font.field(g.id, 4).field(g.x, 2).field(0, 2).field(8, 2).field(12, 2).field(0, 2).field(0, 2).field(10, 2).field(g.page, 1).field(15, 1);
    font.endBlock(4);
    font.field(65, 4).field(66, 4).field(uint16_t(-2), 2).endBlock(5);
    return font.bytes();
}

}  // namespace

// Each form read alike; a label whose characters span the pages draws one batch per page, each
// character from its own page.
TEST_F(LabelBMFontTest, TextXmlAndBinaryFontsWithTwoPagesDrawEachCharacterFromItsPage) {
    writePng("red.png", 64, 16, [](int x, int y) {
        return y < 12 && x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 0};
    });
    writeText("two.fnt", twoPageText());
    writeText("two.xml.fnt", twoPageXml());
    writeText("two.bin.fnt", twoPageBinary());
    for (const char* file : {"two.fnt", "two.xml.fnt", "two.bin.fnt"}) {
        SCOPED_TRACE(file);
        BMFontConfiguration* font = BMFontConfiguration::create(file);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getPageNames(), (std::vector<std::string>{"font.png", "red.png"}));
        // The configuration keeps the file's pixels, hence 16, 12 and −2 rather than halves.
        EXPECT_EQ(font->getLineHeight(), 16);
        EXPECT_EQ(font->getBase(), 12);
        ASSERT_EQ(font->getGlyphCount(), 3u);
        EXPECT_EQ(font->getGlyph(U'C')->page, 1);
        EXPECT_EQ(font->getGlyph(U'B')->rect, Rect(8, 0, 8, 12));
        EXPECT_EQ(font->getKerning(U'A', U'B'), -2);

        RefPtr<LabelBMFont> label = LabelBMFont::create("ABCA", file);
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 100);
        ASSERT_TRUE(label->isVisible());
        auto target = render(label);
        // A, B and the last A share page 0 and C has page 1. Splitting at every page change in
        // text order would take three calls, so two shows that characters are gathered by page.
        EXPECT_EQ(target->getRenderer().drawCallCount(), 2u);
        // Advances of 5 points, B pulled 1 point back by the kerning: A 100…104, B 104…108,
        // C 109…113, A 114…118, all at y 102…108.
        EXPECT_COLOR(at(target, 102, 105), (Color4B{255, 255, 255, 255}));
        // Proves the kerning: without it B would start at 105 and this point would be black.
        EXPECT_COLOR(at(target, 104.5f, 105), (Color4B{255, 255, 255, 255}));
        EXPECT_COLOR(at(target, 108.5f, 105), (Color4B{0, 0, 0, 255}));
        EXPECT_COLOR(at(target, 111, 105), (Color4B{255, 0, 0, 255}));
        EXPECT_COLOR(at(target, 116, 105), (Color4B{255, 255, 255, 255}));
        EXPECT_COLOR(at(target, 111, 109), (Color4B{0, 0, 0, 255}));
    }
}

TEST_F(LabelBMFontTest, DamagedFontsOfEveryFormAreRefusedWithTheirProblem) {
    std::string text = twoPageText(), binary = twoPageBinary(), xml = twoPageXml();
    // Changes the first match in a copy. The piece must occur, because a failed find() makes
    // replace() throw std::out_of_range, so the search strings below depend on the exact spelling
    // in the font helpers.
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    // With two pages the valid numbers are 0 and 1, so page 2 is refused. Cutting 3 bytes leaves 7
    // of the 10 that the kerning block announces. The altered XML coordinate is that of B, the
    // first glyph at x 8.
    struct Case {
        const char* file;
        std::string contents;
        const char* problem;
    } cases[] = {
        {"page_beyond.fnt", replaced(text, "page=1", "page=2"), "is on page 2 of 2"},
        {"page_missing.fnt", replaced(text, "page id=1 file=\"red.png\"\n", ""), "page 1 has no file"},
        {"many_pages.fnt", replaced(text, "pages=2", "pages=1000000"), "1000000 pages"},
        {"cut.bin.fnt", binary.substr(0, binary.size() - 3), "is cut short"},
        {"page_name_unended.bin.fnt", [] {
             BinaryFont font;
             font.field(16, 2).field(12, 2).field(64, 2).field(16, 2).field(1, 2).field(0, 1).field(0, 4).endBlock(2);
             // field() adds the letters without the NUL that text() would add. The block length of
             // 2 is correct, so only the name is incomplete.
             return font.field('f', 1).field('o', 1).endBlock(3).bytes();  // no final NUL
         }(),
         "block 3 is cut short"},
        {"kerning_12_bytes.bin.fnt", [&] {
             BinaryFont font;
             // A pair takes 10 bytes, and the two extra ones make 12: a whole pair and a piece of
             // another. The substr(4) below drops this builder's header, so only the block is
             // appended.
             font.field(65, 4).field(66, 4).field(uint16_t(-2), 2).field(0, 2).endBlock(5);
             return binary + font.bytes().substr(4);
         }(),
         "block 5 is cut short"},
        {"version.bin.fnt", replaced(binary, std::string("BMF\x03", 4), std::string("BMF\x02", 4)), "binary version 2"},
        {"broken.xml.fnt", replaced(xml, "</chars>", "</charz>"), "not well-formed XML"},
        {"bad_char.xml.fnt", replaced(xml, "x=\"8\"", "x=\"eight\""), "<char> at offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeText(c.file, c.contents);
        LogCapture log;
        EXPECT_EQ(BMFontConfiguration::create(c.file), nullptr);
        EXPECT_TRUE(log.contains(c.file));
        EXPECT_TRUE(log.contains(c.problem));
    }
}

namespace {

// The fixture font with one more glyph line (before the kernings).
std::string fixtureFontWith(const std::string& extraGlyph) {
    return "common lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1 packed=0\n"
           "page id=0 file=\"font.png\"\n"
           "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
           "char id=66 x=8 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
           extraGlyph + "\n";
}

}  // namespace

// A font's own replacement glyph: the "invalid character" glyph (id -1) that font generators
// write, else its question mark. The replacement takes the missing character's place, size and
// advance, and the font itself is kept.
TEST_F(LabelBMFontTest, MissingCharactersTakeTheFontsOwnReplacementGlyph) {
    // 3 points wide with an advance of 7, against 4 and 5 for A and B, so a replacement cannot be
    // mistaken for an ordinary glyph. Its column 32 is painted in font.png, which makes it visible
    // when drawn.
    const std::string invalidGlyph = "x=32 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=14 page=0 chnl=15";
    struct Case {
        const char* file;
        std::string contents;
    } cases[] = {
        {"invalid.fnt", fixtureFontWith("char id=-1 " + invalidGlyph)},
        {"question.fnt", fixtureFontWith("char id=63 " + invalidGlyph)},
        {"invalid.xml.fnt",
         "<?xml version=\"1.0\"?>\n<font><common lineHeight=\"16\" base=\"12\" pages=\"1\"/>"
         "<pages><page id=\"0\" file=\"font.png\"/></pages><chars count=\"3\">"
         "<char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\" page=\"0\"/>"
         "<char id=\"66\" x=\"8\" y=\"0\" width=\"8\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\" page=\"0\"/>"
         "<char id=\"-1\" x=\"32\" y=\"0\" width=\"6\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"14\" page=\"0\"/>"
         "</chars></font>\n"},
        {"invalid.bin.fnt", [] {
             BinaryFont font;
             font.field(16, 2).field(12, 2).field(64, 2).field(16, 2).field(1, 2).field(0, 1).field(0, 4).endBlock(2);
             font.text("font.png").endBlock(3);
             font.field(65, 4).field(0, 2).field(0, 2).field(8, 2).field(12, 2).field(0, 2).field(0, 2).field(10, 2).field(0, 1).field(15, 1);
             font.field(66, 4).field(8, 2).field(0, 2).field(8, 2).field(12, 2).field(0, 2).field(0, 2).field(10, 2).field(0, 1).field(15, 1);
             // An id of −1 in an unsigned 32-bit field.
             font.field(0xFFFFFFFF, 4).field(32, 2).field(0, 2).field(6, 2).field(12, 2).field(0, 2).field(0, 2).field(14, 2).field(0, 1).field(15, 1);
             return font.endBlock(4).bytes();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeText(c.file, c.contents);
        LogCapture log;
        RefPtr<LabelBMFont> label = LabelBMFont::create("AZB", c.file);
        ASSERT_TRUE(label->isVisible());
        ASSERT_EQ(label->getChildrenCount(), 3u);
        Sprite* replacement = label->getCharacterSprite(1);
        EXPECT_EQ(replacement->getTextureRect(), Rect(16, 0, 3, 6));
        // A at 0…5, the replacement 5…12 (advance 7 points), B from 12.
        EXPECT_EQ(positions(label), (std::vector<Vec2>{{2, 5}, {6.5f, 5}, {14, 5}}));
        // The replacement's own advance counts: 5 + 7 + 5 = 17.
        EXPECT_EQ(label->getContentSize(), Size(17, 8));
        EXPECT_TRUE(log.contains("U+005A"));

        label->setAnchorPoint({0, 0});
        label->setPosition(100, 100);
        auto target = render(label);
        EXPECT_COLOR(at(target, 106.5f, 105), (Color4B{255, 255, 255, 255}));
    }
}

// Without a replacement glyph of its own a font's missing characters are drawn as a hollow box
// of the font's height, half as wide, in the label's colour.
TEST_F(LabelBMFontTest, MissingCharactersOfAFontWithoutAReplacementAreDrawnAsABox) {
    RefPtr<LabelBMFont> label = LabelBMFont::create("AZB", "font.fnt");
    ASSERT_EQ(label->getChildrenCount(), 3u);
    // The box lies in the middle of its advance: 4 points of advance less 3 of width leave half a
    // point on each side, so its centre is 5 + 2 = 7.
    Sprite* box = label->getCharacterSprite(1);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getContentSize(), Size(3, 6));
    // A at 0…5, the box 5.5…8.5 and its advance 4 points, B from 9.
    EXPECT_EQ(positions(label), (std::vector<Vec2>{{2, 5}, {7, 5}, {11, 5}}));

    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setColor({0, 255, 0});
    auto target = render(label);
    EXPECT_COLOR(at(target, 105.75f, 105), (Color4B{0, 255, 0, 255}));  // left side
    EXPECT_COLOR(at(target, 107, 107.75f), (Color4B{0, 255, 0, 255}));  // top side
    EXPECT_COLOR(at(target, 107, 105), (Color4B{0, 0, 0, 255}));        // hollow inside
}
