/*
 * Makes small solid-colour assets in the test's resource folder and runs a scene with one layer on
 * them. The frame and face tables feed both the files and the colour lookups, so a test can
 * compare a drawn pixel with the colour its frame was painted in. Plists and fonts are put
 * together as text, pictures pixel by pixel. The engine's caches outlive a test, so SetUp empties
 * them before writing the files and TearDown empties them again once the scene is gone.
 */
#include "IkemenFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ParticleDefinitionCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace ikemenfixture {

namespace {

struct FixtureFrame {
    std::string name;
    int x, y, width, height;  // pixels in the sheet
    eng::Color4B color;
};

const int kEyeWidth = 180, kEyeHeight = 48, kMouthWidth = 72, kMouthHeight = 36;

// Stacks the frames in one column, eyes first: the five eyes take rows 0 to 239, the first mouth
// starts at 240 and the last ends at 455. y grows by the height of the frame just placed, so
// frames do not overlap and a new name makes the sheet taller without other edits.
std::vector<FixtureFrame> sheetFrames() {
    const std::vector<std::pair<std::string, eng::Color4B>> eyes = {
        {"C_001_001_001", {200, 0, 0, 255}},   {"C_001_001_002", {0, 200, 0, 255}},
        {"C_002_001_001", {0, 0, 200, 255}},   {"C_002_001_003", {200, 200, 0, 255}},
        {"C_002_001_002", {0, 200, 200, 255}},
    };
    const std::vector<std::pair<std::string, eng::Color4B>> mouths = {
        {"C_001_002_001", {200, 0, 200, 255}}, {"C_001_002_002", {120, 60, 0, 255}},
        {"C_001_002_003", {60, 120, 0, 255}},  {"C_001_002_004", {0, 60, 120, 255}},
        {"C_002_002_001", {120, 0, 60, 255}},  {"C_002_002_002", {60, 0, 120, 255}},
    };
    std::vector<FixtureFrame> frames;
    int y = 0;
    for (const auto& [name, color] : eyes) {
        frames.push_back({name, 0, y, kEyeWidth, kEyeHeight, color});
        y += kEyeHeight;
    }
    for (const auto& [name, color] : mouths) {
        frames.push_back({name, 0, y, kMouthWidth, kMouthHeight, color});
        y += kMouthHeight;
    }
    return frames;
}

struct FixtureFace {
    std::string name;
    int width, height;
    eng::Color4B color;
};

// Sizes are in pixels: at content scale 2 the larger picture, 700 × 1000, is 350 × 500 points.
const std::vector<FixtureFace>& faces() {
    static const std::vector<FixtureFace> list = {
        {"C_001_000_001.png", 640, 960, {90, 90, 90, 255}},   {"C_001_000_002.png", 700, 1000, {100, 80, 60, 255}},
        {"C_001_000_003.png", 640, 960, {60, 80, 100, 255}},  {"C_006_000_001.png", 640, 960, {70, 70, 40, 255}},
        {"C_000_000_002.png", 640, 960, {40, 70, 70, 255}},   {"C_000_000_003.png", 640, 960, {70, 40, 70, 255}},
    };
    return list;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// pixel(x, y) gives the colour of pixel (x, y), origin top left. Each picture is encoded once
// per run (the fixtures are the same for every test) and written again from memory.
template <class Pixel>
void writePng(const std::string& path, int width, int height, Pixel pixel) {
    // There is one map per type of pixel function, keyed by the file name without its folder. A
    // known name is written from the stored bytes while width, height and pixel are ignored, so a
    // name must stand for the same picture throughout the run.
    static std::map<std::string, std::string> encoded;
    std::string name = std::filesystem::path(path).filename().string();
    if (auto known = encoded.find(name); known != encoded.end()) {
        writeFile(path, known->second);
        return;
    }
    // RGBA32 lays the bytes out as r, g, b, a whatever the machine's byte order, which the four
    // writes below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            eng::Color4B c = pixel(x, y);
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    encoded[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

// Describes the frames as untrimmed and unrotated: offset zero and a source size equal to the
// frame. The picture is painted from the same list, so the rectangles in the plist and the colours
// in the PNG agree.
void writeSheet(const std::string& dir, const std::string& sheet, const std::string& texture,
                const std::vector<FixtureFrame>& frames, int width, int height) {
    std::string entries;
    for (const FixtureFrame& f : frames) {
        std::string size = "{" + std::to_string(f.width) + "," + std::to_string(f.height) + "}";
        entries += "<key>" + f.name + "</key><dict><key>frame</key><string>" + rectText(f.x, f.y, f.width, f.height) +
                   "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceColorRect</key><string>" +
                   rectText(0, 0, f.width, f.height) + "</string><key>sourceSize</key><string>" + size +
                   "</string></dict>";
    }
    writeFile(dir + sheet, plist("<key>frames</key><dict>" + entries +
                                 "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                 "<key>textureFileName</key><string>" +
                                 texture + "</string><key>realTextureFileName</key><string>" + texture +
                                 "</string></dict>"));
    writePng(dir + texture, width, height, [&](int x, int y) {
        // The far edges are excluded, so row 48 belongs to the second eye frame, not the first.
        // Pixels outside the frames, such as those right of the narrower mouths, stay transparent.
        for (const FixtureFrame& f : frames)
            if (x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height) return f.color;
        return eng::Color4B{0, 0, 0, 0};
    });
}

// The animation takes the name of its file. One delay unit of 0.1 s per frame makes the three eye
// frames of set 2 last 0.3 s. The frame names must be in Char_CharSheet.plist, the one sheet
// listed.
void writeAnimation(const std::string& dir, const std::string& name, const std::vector<std::string>& frames) {
    std::string entries;
    for (const std::string& frame : frames)
        entries += "<dict><key>spriteframe</key><string>" + frame +
                   "</string><key>delayUnits</key><real>1</real></dict>";
    writeFile(dir + name + ".plist",
              plist("<key>animations</key><dict><key>" + name +
                    "</key><dict><key>delayPerUnit</key><real>0.1</real><key>restoreOriginalFrame</key><false/>"
                    "<key>loops</key><integer>1</integer><key>frames</key><array>" +
                    entries +
                    "</array></dict></dict><key>properties</key><dict><key>format</key><integer>2</integer>"
                    "<key>spritesheets</key><array><string>Char_CharSheet.plist</string></array></dict>"));
}

// The 95 printable ASCII characters and 25 more, 120 in all. こ is there twice and gets two cells,
// both white and of one size, so either draws the same.
std::u32string fontCharacters() {
    std::u32string characters;
    for (char32_t c = 32; c < 127; ++c) characters += c;
    characters += U"あいうえおかきくけこなまこ日和今。、…！？你好海参";
    return characters;
}

void writeFont(const std::string& dir, const std::string& name) {
    const int cell = 16, glyphHeight = 20, columns = 16;
    std::u32string characters = fontCharacters();
    // Rounds up to whole rows: 120 characters in 16 columns make (120 + 15) / 16 = 8 rows, a
    // texture of 256 × 160.
    int rows = int(characters.size() + columns - 1) / columns;
    std::string fnt = "info face=\"" + name + "\" size=20 bold=0 italic=0 charset=\"\" unicode=1\n" +
                      "common lineHeight=24 base=20 scaleW=256 scaleH=" + std::to_string(rows * glyphHeight) +
                      " pages=1 packed=0\npage id=0 file=\"" + name + ".png\"\nchars count=" +
                      std::to_string(characters.size()) + "\n";
    for (size_t i = 0; i < characters.size(); ++i) {
        // Character 95, あ, falls in column 15 of row 5: x 240, y 100.
        int x = int(i % columns) * cell, y = int(i / columns) * glyphHeight;
        // The space has no glyph area but still advances 20 pixels. For the others an offset of 2
        // and a width of 16 leave 2 pixels free on the right as well.
        int width = characters[i] == U' ' ? 0 : cell;
        fnt += "char id=" + std::to_string(unsigned(characters[i])) + " x=" + std::to_string(x) +
               " y=" + std::to_string(y) + " width=" + std::to_string(width) + " height=" +
               std::to_string(width ? glyphHeight : 0) + " xoffset=2 yoffset=2 xadvance=20 page=0 chnl=15\n";
    }
    fnt += "kernings count=0\n";
    writeFile(dir + name + ".fnt", fnt);
    writePng(dir + name + ".png", 256, rows * glyphHeight, [](int, int) { return eng::Color4B{255, 255, 255, 255}; });
}

}  // namespace

// Playing order is not name order: set 2 goes closed, half, open, which is 001, 003, 002. A set
// other than 2 gets the frames of set 1.
std::vector<std::string> eyeFrames(int set) {
    if (set == 2) return {kSet2ClosedEyes, kSet2HalfEyes, kSet2OpenEyes};
    return {kClosedEyes, kOpenEyes};
}

std::vector<std::string> mouthFrames(int set) {
    if (set == 2) return {kSet2RestingMouth, "C_002_002_002"};
    return {kRestingMouth, "C_001_002_002", "C_001_002_003"};
}

// An unknown name fails the test without stopping it, and the caller goes on with a default
// colour.
eng::Color4B frameColor(const std::string& frame) {
    for (const FixtureFrame& f : sheetFrames())
        if (f.name == frame) return f.color;
    ADD_FAILURE() << "no fixture frame " << frame;
    return {};
}

eng::Color4B faceColor(const std::string& picture) {
    for (const FixtureFace& f : faces())
        if (f.name == picture) return f.color;
    ADD_FAILURE() << "no fixture picture " << picture;
    return {};
}

void writeRigFixtures(const std::string& dir) {
    std::vector<FixtureFrame> frames = sheetFrames();
    // The lowest frame edge gives the sheet height, 456 pixels for the present lists. Eye frames
    // are the widest, so kEyeWidth serves as the width.
    int height = 0;
    for (const FixtureFrame& f : frames) height = std::max(height, f.y + f.height);
    writeSheet(dir, "Char_CharSheet.plist", "Char_CharSheet.png", frames, kEyeWidth, height);
    for (int set : {1, 2}) {
        writeAnimation(dir, "frame_eye_" + std::to_string(set), eyeFrames(set));
        writeAnimation(dir, "frame_mouth_" + std::to_string(set), mouthFrames(set));
    }
    for (const FixtureFace& face : faces())
        writePng(dir + face.name, face.width, face.height, [&](int, int) { return face.color; });
}

void writeFontFixtures(const std::string& dir) {
    writeFont(dir, "FontGame");
    writeFont(dir, "FontGameCH");
}

void writeBoxFixtures(const std::string& dir) {
    writeSheet(dir, "UI_UISheet.plist", "UI_UISheet.png", {{"nextmark100", 0, 0, 24, 24, {255, 200, 0, 255}}}, 24,
               24);
    writePng(dir + "HmSerifuBox100.png", 600, 200, [](int, int) { return eng::Color4B{30, 30, 60, 255}; });
}

}  // namespace ikemenfixture

void IkemenFixture::SetUp() {
    // The harness points the resources at the generated pack; the tests use their fixtures.
    eng::FileUtils::getInstance().setResourceRoot(env.resourceDir());
    clearCaches();
    ikemenfixture::writeRigFixtures(env.resourceDir());
    ikemenfixture::writeFontFixtures(env.resourceDir());
    ikemenfixture::writeBoxFixtures(env.resourceDir());
    // Needs the resource root set and the box fixtures written, so it comes after both.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI_UISheet.plist");
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    harness.runWithScene(scene);
}

void IkemenFixture::TearDown() {
    // The members would otherwise hold the nodes until the fixture is destroyed, which is after
    // the director is reset and the caches are emptied.
    layer.reset();
    scene.reset();
    eng::Director::reset();
    clearCaches();
}

void IkemenFixture::clearCaches() {
    eng::TextureCache::getInstance().removeAllTextures();
    eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    eng::AnimationCache::getInstance().removeAllAnimations();
    eng::BMFontConfiguration::purgeCachedData();
    eng::ParticleDefinitionCache::getInstance().removeAllDefinitions();
}

// Turns each wanted value into a raw number that a draw from 0 to 3 maps back to it: {2, 0} gives
// a pause of 2, then 0. The numbers are made for that range, so a draw with other bounds can give
// another value.
void IkemenFixture::useBlinkPauses(const std::vector<int>& pauses) {
    std::vector<uint32_t> raw;
    for (int pause : pauses) raw.push_back(SequenceRandomSource::rawFor(pause, 0, 3));
    GSUtil::setRandomSource(std::make_unique<SequenceRandomSource>(raw));
}

unsigned IkemenFixture::frame() { return eng::Director::getInstance().getTotalFrames(); }
