// A whole test scene drawn headless and saved as a PNG to look at: a colour layer, sprites, a
// batch, a nine-slice panel, labels in Japanese and Chinese (a bitmap font rasterised here
// from the system's CJK font with FreeType) and particles.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>

#include "RenderTestFixture.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

using namespace eng;

namespace {

// These three strings also decide which characters the font contains; a label with other
// characters would lack their glyphs.
const char* kJapanese = "なまこを捕まえろ！";
const char* kChinese = "抓住海参！";
const char* kAscii = "Namako 0123456789";

// Decodes UTF-8 by taking the sequence length from the first byte and adding 6 bits from each byte
// after it. E3 81 AA starts with 3, becomes 0xC1 and ends as U+306A. The input must be valid
// UTF-8, since the following bytes are not checked.
std::u32string codePointsOf(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(length);
    }
    return out;
}

}  // namespace

class ShowcaseTest : public RenderTest {
protected:
    // Rasterises the characters into "cjk.png" and writes "cjk.fnt" (white glyphs, 36 px).
    bool writeCjkFont(const std::u32string& characters) {
        FT_Library library;
        FT_Face face;
        if (FT_Init_FreeType(&library) != 0) return false;
        if (FT_New_Face(library, CJK_FONT_PATH, 0, &face) != 0) {
            // The library is already open at this point, so it has to be closed before giving up.
            FT_Done_FreeType(library);
            return false;
        }
        // A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(face, 0, 36);
        const int pageW = 512, pageH = 256;
        // The page is white throughout and starts transparent; glyphs only fill in alpha. Soft
        // edges therefore stay white instead of darkening, and a label's colour can tint them.
        std::vector<Color4B> page(size_t(pageW * pageH), Color4B{255, 255, 255, 0});
        // FreeType gives these metrics in 64ths of a pixel, so the shift leaves whole pixels: 2240
        // becomes 35.
        int ascender = int(face->size->metrics.ascender >> 6);
        int lineHeight = int(face->size->metrics.height >> 6);
        std::ostringstream fnt;
        fnt << "info face=\"NotoCJK\" size=36 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
               "aa=1 "
               "padding=0,0,0,0 spacing=1,1\n"
            << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << pageW
            << " scaleH=" << pageH << " pages=1 packed=0\n"
            << "page id=0 file=\"cjk.png\"\nchars count=" << characters.size() << "\n";
        // The pen starts one pixel in and each glyph leaves one pixel free after it, so that
        // neighbours don't bleed into each other when the texture is filtered.
        int penX = 1, penY = 1, rowHeight = 0;
        // Repeated characters are drawn again: "a" occurs twice in the ASCII text, and each time
        // gets its own place and its own line.
        for (char32_t cp : characters) {
            // A character that can't be loaded or rendered gets no line in the font file.
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int w = int(bitmap.width), h = int(bitmap.rows);
            // Moves to a new row when the glyph and its gap would cross the right edge: at penX
            // 490 a glyph 22 wide needs 513 of 512 pixels. The next row starts below the tallest
            // glyph of this one.
            if (penX + w + 1 > pageW) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            // Copies the coverage into alpha. Bitmap rows are pitch bytes apart, not necessarily
            // w. A space has no pixels, so nothing is copied, but it still gets a line with its
            // advance.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    page[size_t((penY + y) * pageW + penX + x)].a = bitmap.buffer[y * bitmap.pitch + x];
            // yoffset is measured down from the top of the line, while bitmap_top is measured up
            // from the baseline: with an ascender of 35 and a top of 28 it is 7. The advance is in
            // 64ths of a pixel as well.
            fnt << "char id=" << uint32_t(cp) << " x=" << penX << " y=" << penY << " width=" << w
                << " height=" << h << " xoffset=" << face->glyph->bitmap_left
                << " yoffset=" << ascender - face->glyph->bitmap_top
                << " xadvance=" << (face->glyph->advance.x >> 6) << " page=0 chnl=15\n";
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        fnt << "kernings count=0\n";
        // The face goes before the library that made it; the glyph pixels are already copied into
        // the page.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        writeText("cjk.fnt", fnt.str());
        writePng("cjk.png", pageW, pageH, [&](int x, int y) { return page[size_t(y * pageW + x)]; });
        return true;
    }

    void writePictures() {
        // Sand: a warm vertical gradient, 640 × 300 px.
        writePng("sand.png", 640, 300, [](int, int y) {
            return Color4B{uint8_t(230 - y / 6), uint8_t(200 - y / 5), uint8_t(140 - y / 4), 255};
        });
        // Sheet: a grey stone and a green namako, 64 × 64 px frames side by side.
        writePng("field.png", 128, 64, [](int x, int y) {
            // 31.5 is the middle of a 64-pixel frame, between pixels 31 and 32, so both shapes
            // come out symmetrical.
            float cx = float(x % 64) - 31.5f, cy = float(y) - 31.5f;
            if (x < 64) {
                // Weighting the vertical part by 1.6 flattens the circle: it reaches 30 pixels
                // sideways but only about 23.7 up and down.
                float d = std::sqrt(cx * cx + cy * cy * 1.6f);
                if (d > 30) return Color4B{0, 0, 0, 0};
                // Lighter towards the top. Within the stone cy stays between about -24 and 24, so
                // the shade runs from about 186 to 114 and can't wrap.
                auto shade = uint8_t(150 - cy * 1.5f);
                return Color4B{shade, shade, uint8_t(shade + 10), 255};
            }
            // An ellipse with half-axes 30 and 14; values over 1 lie outside it.
            float d = (cx * cx) / (30 * 30) + (cy * cy) / (14 * 14);
            if (d > 1) return Color4B{0, 0, 0, 0};
            // Adding the column and row of 6-pixel cells makes diagonal bands, of which one in
            // three is dark.
            bool spot = (x / 6 + y / 6) % 3 == 0;
            return spot ? Color4B{60, 110, 50, 255} : Color4B{90, 150, 70, 255};
        });
        writeSheet("field.plist", "field.png",
                   frame2("stone", "{{0,0},{64,64}}") + frame2("namako", "{{64,0},{64,64}}"));
        // Panel: white with a darker rim, for nine slices.
        writePng("panel.png", 48, 48, [](int x, int y) {
            // The rim is 6 pixels wide on each side, 0 to 5 and 42 to 47.
            bool rim = x < 6 || y < 6 || x >= 42 || y >= 42;
            return rim ? Color4B{60, 40, 30, 230} : Color4B{255, 250, 235, 230};
        });
        // Particle dot, embedded in the particle file.
        writePng("dot_source.png", 32, 32, [](int x, int y) {
            float d = std::sqrt(float((x - 16) * (x - 16) + (y - 16) * (y - 16))) / 16.f;
            // Alpha fades from 255 at the centre to 0 at distance 16; the corners lie further out,
            // so the value is clamped before the cast.
            return Color4B{255, 255, 255, uint8_t(std::max(0.f, 1 - d) * 255)};
        });
    }

    void writeSparkles() {
        // Needs writePictures to have run first, because the dot is read back from its PNG. It is
        // embedded as base64 text of the gzipped file.
        std::string data = base64(gzip(readFile("dot_source.png")));
        std::string body;
        auto key = [&](const std::string& k, const std::string& v) {
            body += "<key>" + k + "</key><string>" + v + "</string>";
        };
        key("maxParticles", "80");
        key("particleLifespan", "1.2");
        key("particleLifespanVariance", "0.3");
        key("duration", "-1");
        key("emitterType", "0");
        key("angle", "90");
        key("angleVariance", "40");
        key("speed", "120");
        key("speedVariance", "30");
        key("gravityy", "-120");
        key("startParticleSize", "14");
        key("finishParticleSize", "4");
        key("startColorRed", "0.8");
        key("startColorGreen", "0.2");
        key("startColorBlue", "0.4");
        key("startColorAlpha", "1");
        key("finishColorRed", "0.9");
        key("finishColorGreen", "0.8");
        key("finishColorBlue", "0.1");
        key("finishColorAlpha", "0");
        key("blendFuncSource", "770");
        key("blendFuncDestination", "1");
        // No file of this name is written, so the texture has to come from the embedded data; the
        // test checks that there is one.
        key("textureFileName", "sparkle_missing.png");
        key("textureImageData", data);
        writeText("sparkles.plist", plist(body));
    }
};

TEST_F(ShowcaseTest, SceneWithEveryKindOfNodeLooksRight) {
    // The font belongs to the system and may be absent; the test is then skipped, not failed.
    if (access(CJK_FONT_PATH, R_OK) != 0) GTEST_SKIP() << "no CJK font at " << CJK_FONT_PATH;
    ASSERT_TRUE(writeCjkFont(codePointsOf(std::string(kJapanese) + kChinese + kAscii)));
    writePictures();
    writeSparkles();
    // The frames have to be in the cache before sprites are created by frame name below.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("field.plist"));

    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({40, 110, 170, 255}));
    RefPtr<Sprite> sand = Sprite::create("sand.png");
    sand->setAnchorPoint({0.5f, 0});
    sand->setPosition(160, 0);
    scene->addChild(sand);

    // The batch uses the same picture as the sheet, so that the stone and namako frames can be
    // drawn in it.
    RefPtr<SpriteBatchNode> field = SpriteBatchNode::create("field.png", 29);
    for (int i = 0; i < 12; ++i) {
        // Every third item, from the first on, is a namako: four of them among eight stones, in
        // three rows of four.
        RefPtr<Sprite> item = Sprite::createWithSpriteFrameName(i % 3 ? "stone" : "namako");
        item->setPosition(float(40 + (i % 4) * 80), float(30 + (i / 4) * 40));
        item->setScale(i % 3 ? 0.9f : 0.8f);
        // Gives varied but repeatable angles from -20 to 19 degrees: item 5 has 85 % 40 = 5 and is
        // turned by -15.
        item->setRotation(float(i * 17 % 40) - 20);
        item->setFlipX(i % 2 == 0);
        field->addChild(item);
    }
    scene->addChild(field);

    // At content scale 2 the 48-pixel picture is 24 points wide, so this centre leaves 4 points,
    // or 8 pixels, on each side, enough to keep the 6-pixel rim out of the stretched part.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("panel.png", Rect(), Rect(4, 4, 16, 16));
    panel->setPreferredSize(Size(280, 130));
    panel->setPosition(160, 370);
    scene->addChild(panel);

    RefPtr<LabelBMFont> japanese = LabelBMFont::create(kJapanese, "cjk.fnt", 250, TextAlignment::Center);
    japanese->setPosition(160, 400);
    japanese->setColor({200, 40, 60});
    scene->addChild(japanese);
    RefPtr<LabelBMFont> chinese = LabelBMFont::create(kChinese, "cjk.fnt", 0, TextAlignment::Center);
    chinese->setPosition(160, 345);
    chinese->setColor({40, 90, 200});
    scene->addChild(chinese);
    // Added before the ASCII label so that it lies behind it; its 40 points from 230 up put the
    // label's 250 in the middle.
    RefPtr<LayerColor> shade = LayerColor::create({0, 0, 0, 90}, 320, 40);
    shade->setPosition(0, 230);
    scene->addChild(shade);
    RefPtr<LabelBMFont> ascii = LabelBMFont::create(kAscii, "cjk.fnt");
    ascii->setScale(0.6f);
    ascii->setPosition(160, 250);
    scene->addChild(ascii);

    RefPtr<ParticleSystem> sparkles = ParticleSystem::create("sparkles.plist");
    ASSERT_NE(sparkles->getTexture(), nullptr);
    sparkles->setPosition(160, 170);
    scene->addChild(sparkles);

    Director::getInstance().runWithScene(scene);
    // 1.5 seconds is as long as the longest particle lifespan, 1.2 + 0.3, so the count below shows
    // that emission goes on and was not a single burst.
    step(90);
    EXPECT_GT(sparkles->getParticleCount(), 30u);

    RefPtr<RenderTexture> target = RenderTexture::create();
    target->drawRunningScene();
    // Saved before the pixel checks, so the picture is there to look at even when they fail.
    ASSERT_TRUE(target->saveToFileAtPath(RENDER_SHOWCASE_PNG, ImageFormat::PNG));

    // The Japanese line shows red glyph pixels on the panel, the Chinese line blue ones.
    auto countPixels = [&](const Rect& area, auto predicate) {
        // Bounding boxes are in points and readPixels takes pixels, hence the factor 2, the
        // fixture's content scale.
        int n = 0;
        for (const Color4B& c : target->readPixels(int(area.getMinX() * 2), int(area.getMinY() * 2),
                                                   int(area.size.width * 2), int(area.size.height * 2)))
            n += predicate(c) ? 1 : 0;
        return n;
    };
    Rect japaneseArea = japanese->getBoundingBox(), chineseArea = chinese->getBoundingBox();
    // An empty or unlaid label would have next to no width, so this is checked apart from its
    // colour.
    EXPECT_GT(japaneseArea.size.width, 100);
    // The limits surround the label's colour (200, 40, 60) with room for blended edges. The
    // near-white panel fails on green and its dark rim on red, so neither is counted.
    EXPECT_GT(countPixels(japaneseArea, [](Color4B c) { return c.r > 150 && c.g < 100 && c.b < 120; }), 500);
    // Here red tells text from panel: the label has 40, the panel's middle close to 255.
    EXPECT_GT(countPixels(chineseArea, [](Color4B c) { return c.b > 150 && c.r < 100; }), 300);
}
