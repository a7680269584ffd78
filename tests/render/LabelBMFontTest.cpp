#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"

using namespace eng;

namespace {

// A label that colours one character after each layout, as a keyword label does.
class MarkingLabel : public LabelBMFont {
public:
    static RefPtr<MarkingLabel> create(const std::string& text, const std::string& font) {
        RefPtr<MarkingLabel> label = makeRef<MarkingLabel>();
        label->initWithString(text, font, 0, TextAlignment::Left, Vec2());
        return label;
    }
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
        writePng("font.png", 64, 16, [](int x, int y) {
            bool glyph = y < 12 && (x < 24 || (x >= 32 && x < 40));
            return glyph ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        writeText("font.fnt",
                  "info face=\"Fixture\" size=12 bold=0 italic=0 charset=\"\" unicode=1\n"
                  "common lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1 packed=0\n"
                  "page id=0 file=\"font.png\"\n"
                  "chars count=5\n"
                  "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=66 x=8 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=67 x=16 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=32 x=24 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=12354 x=32 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "kernings count=0\n");
    }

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
    const Case cases[] = {
        {"AB AB", false, 2, 10},      // the second word moves down; the space stays behind
        {"AB AB AB", false, 3, 10},
        {"ABCAB", false, 3, 10},      // a word longer than a line breaks between characters
        {"ABCAB", true, 3, 10},
        {"A B", false, 1, 15},        // fits: 15 points exceed no limit of 16
        {"AB\nABCAB", true, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<LabelBMFont> label = LabelBMFont::create(c.text, "font.fnt", c.anywhere ? 12 : (c.lines == 1 ? 16 : 12));
        label->setLineBreakWithoutSpace(c.anywhere);
        EXPECT_FLOAT_EQ(label->getContentSize().height, 8.f * float(c.lines));
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    }
    RefPtr<LabelBMFont> label = LabelBMFont::create("AB AB", "font.fnt", 12);
    ASSERT_EQ(label->getChildrenCount(), 5u);
    EXPECT_EQ(positions(label)[3], Vec2(2, 5));  // second word starts the second line
}

TEST_F(LabelBMFontTest, LinesAlignWithinTheLongestLine) {
    struct Case {
        TextAlignment alignment;
        float shortLineX;
    };
    for (const Case& c : {Case{TextAlignment::Left, 2}, Case{TextAlignment::Center, 7},
                          Case{TextAlignment::Right, 12}}) {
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
    EXPECT_EQ(target->getRenderer().drawCallCount(), 1u);
    EXPECT_COLOR(at(target, 102, 103), (Color4B{0, 255, 0, 255}));  // first A: x 100…104, y 102…108
    EXPECT_COLOR(at(target, 107, 103), (Color4B{0, 0, 0, 255}));    // the space
    EXPECT_COLOR(at(target, 112, 103), (Color4B{0, 255, 0, 255}));  // second A: x 110…114
    EXPECT_COLOR(at(target, 102, 109), (Color4B{0, 0, 0, 255}));
}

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

TEST_F(LabelBMFontTest, SubclassLayoutRunsOnEveryTextChange) {
    RefPtr<MarkingLabel> label = MarkingLabel::create("ABC", "font.fnt");
    EXPECT_EQ(label->layouts, 1);
    label->setString("CBA");
    EXPECT_EQ(label->layouts, 2);
    ASSERT_EQ(label->getChildrenCount(), 3u);
    EXPECT_EQ(label->getCharacterSprite(1)->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(label->getCharacterSprite(0)->getColor(), (Color3B{255, 255, 255}));
}

TEST_F(LabelBMFontTest, MissingCharactersKeepTheirPlaceAndAreReportedOncePerFont) {
    LogCapture log;
    RefPtr<LabelBMFont> label = LabelBMFont::create("AZZB", "font.fnt");
    ASSERT_EQ(label->getChildrenCount(), 4u);
    EXPECT_EQ(positions(label)[3], Vec2(7, 5));  // missing characters take no width
    RefPtr<LabelBMFont> again = LabelBMFont::create("Z?", "font.fnt");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("font.fnt"));
}

TEST_F(LabelBMFontTest, MissingOrMalformedFontsGiveEmptyInvisibleLabels) {
    struct Case {
        const char* file;
        const char* contents;  // nullptr: no file
    };
    const Case cases[] = {
        {"nofont.fnt", nullptr},
        {"bad_char.fnt", "common lineHeight=16 base=12 pages=1\npage id=0 file=\"font.png\"\nchar id=65 x=zero\n"},
        {"no_common.fnt", "page id=0 file=\"font.png\"\nchar id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10\n"},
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

TEST_F(LabelBMFontTest, FontConfigurationsAreCached) {
    BMFontConfiguration* first = BMFontConfiguration::create("font.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGlyphCount(), 5u);
    writeText("font.fnt", "garbage");
    EXPECT_EQ(BMFontConfiguration::create("font.fnt"), first);
}
