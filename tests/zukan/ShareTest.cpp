/*
 * Plays a voice event to its end, taps the share button and checks what the recording host
 * receives: a text and the path of a JPEG. The text must start with one of the known templates
 * filled with the spoken line and end with a store label and hashtags. The picture is compared
 * with offscreen renders of the same scene, taken with and without the buttons and the line. Other
 * tests make the picture impossible to write, or call the text builder directly with awkward
 * input.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "VoiceEventFixture.h"
#include "core/GameSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/sdl/RenderTexture.h"

// Sharing a voice line: the text handed to the host and the picture beside it.
namespace {

const int kListVoice = 3;
// The label and the hashtags are joined with nothing between them, because the hashtags bring
// their own leading space.
const char* const kAndroidLabel = "【Android版 https://namakogame.app/get/android?id=jp.test.game】";
const char* const kHashtags = " #なまこ #イケメン #なまこ漁";

// Window points to picture pixels (origin top left), content scale 2.
struct Area {
    float x, y, width, height;
};

// Mean absolute difference per channel between the JPEG and a render, over an area.
double meanDifference(SDL_Surface* jpeg, const eng::RenderTexture& render, const Area& area) {
    // The area is turned from points into pixels, and the same rectangle is then read from both
    // pictures. It must not be empty, since the sum is divided by its size at the end.
    const int scale = 2;
    int left = int(area.x * scale), bottom = int(area.y * scale);
    int width = int(area.width * scale), height = int(area.height * scale);
    std::vector<eng::Color4B> drawn = render.readPixels(left, bottom, width, height);
    double sum = 0;
    auto* pixels = static_cast<const uint8_t*>(jpeg->pixels);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // The render's rows count up from the bottom and the JPEG's down from the top, so the
            // row is mirrored: with a height of 960, bottom 100 and row 0 give JPEG row 859.
            int jpegRow = jpeg->h - 1 - (bottom + row);
            // Rows are stepped by pitch, which may be larger than the width times four. The four
            // bytes per pixel hold only because the caller converts the surface to RGBA32 first.
            const uint8_t* p = pixels + jpegRow * jpeg->pitch + (left + column) * 4;
            const eng::Color4B& q = drawn[size_t(row) * width + column];
            sum += std::abs(p[0] - q.r) + std::abs(p[1] - q.g) + std::abs(p[2] - q.b);
        }
    // Three channels are summed per pixel and alpha is left out. A pixel that is off by 30 in red
    // alone therefore counts as 10.
    return sum / (3.0 * width * height);
}

// Converts two opposite corners to world space. The minimum and the absolute differences keep the
// width and height positive even if a negative scale swaps the corners.
Area areaOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class ShareTest : public VoiceEventFixture {
protected:
    // Leaves the event finished, with its line fully written and enough time passed for a tap to
    // close it.
    void playToTheEnd(eng::RefPtr<eng::Scene> eventScene) {
        push(eventScene);
        advance(0.5f);
        untilWritten();
        advance(0.5f);  // the end is seen within 0.1 s, a tap closes 0.25 s later
    }
    std::vector<RecordingHost::Call> shares() { return env.host().callsNamed("twitterPostFile"); }
    // Draws the scene as it stands at this moment, so visibility has to be changed before the
    // call. Each call makes its own target, and earlier pictures remain for comparison.
    static eng::RefPtr<eng::RenderTexture> render() {
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        return target;
    }
    // The template the text was made from: its text before and after the line.
    static bool madeFromATemplate(const std::string& text, const std::string& line) {
        const char* templates[] = {"イケメンにこう言われた。「%s」", "なまこを貢いだら「%s」だって。",
                                   "今日のイケメン語録：「%s」", "「%s」　なまこ好きのイケメンは、今日もかっこいい。"};
        for (std::string t : templates) {
            size_t slot = t.find("%s");
            // The line replaces the two characters of "%s": for "「%s」" and the line "a" the
            // expected start is "「a」". Each template in the list has the slot, so the search can't
            // come back empty.
            std::string expected = t.substr(0, slot) + line + t.substr(slot + 2);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // starts-with test; the label and hashtags may follow.
            if (text.rfind(expected, 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(ShareTest, FromTheVoiceListTheLineIsSharedWithAFreshPictureWithoutTheButtons) {
    playToTheEnd(VoiceEventLayer::scene(kListVoice));
    std::string line = GameSettings::sharedSettings()->getSerifuStr();
    ASSERT_FALSE(line.empty());
    eng::Node* share = shown("ikemen_btn_Twitter_off");
    Area shareArea = areaOf(share);
    Area textArea = areaOf(event()->getSerifuSpr());
    // Three reference pictures are taken before the tap: everything shown, then without the
    // buttons, then without the line as well.
    eng::RefPtr<eng::RenderTexture> withButtons = render();
    // Hiding the parent hides the share button together with whatever else it holds.
    share->getParent()->setVisible(false);
    eng::RefPtr<eng::RenderTexture> withoutButtons = render();
    event()->getSerifu()->getFont()->setVisible(false);
    eng::RefPtr<eng::RenderTexture> withoutText = render();
    // Both are shown again before the tap, because the share button has to be tappable and the
    // shared picture must contain the line.
    event()->getSerifu()->getFont()->setVisible(true);
    share->getParent()->setVisible(true);
    // Removes any picture left from the event's end, so the one checked below must have been
    // written by the tap.
    std::filesystem::remove(env.writableDir() + "screenshot.jpg");

    clearAudio();
    ASSERT_NO_FATAL_FAILURE(tapNode(share));
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Tap.ogg"}));
    ASSERT_EQ(shares().size(), 1u);
    // The first argument is the text, the second the path of the picture.
    const std::vector<std::string> args = shares()[0].args;
    EXPECT_EQ(args[1], env.writableDir() + "screenshot.jpg");
    EXPECT_TRUE(madeFromATemplate(args[0], line)) << args[0];
    EXPECT_TRUE(args[0].ends_with(std::string(kAndroidLabel) + kHashtags)) << args[0];
    EXPECT_NE(shown("ikemen_btn_Twitter_off"), nullptr);  // shown again
    EXPECT_NE(shown("btn_close"), nullptr);

    SDL_Surface* loaded = IMG_Load(args[1].c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    std::ifstream file(args[1], std::ios::binary);
    unsigned char magic[2] = {};
    file.read(reinterpret_cast<char*>(magic), 2);
    // FF D8 are the two bytes a JPEG starts with. IMG_Load goes by content, so without this check
    // a PNG under a .jpg name would also load.
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, as meanDifference
    // reads it. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* jpeg = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(jpeg->w, 640);
    ASSERT_EQ(jpeg->h, 960);
    // The picture shows the room where the share button is, and the line in the box.
    double toWithout = meanDifference(jpeg, *withoutButtons, shareArea);
    double toWith = meanDifference(jpeg, *withButtons, shareArea);
    // JPEG compression changes pixels a little, so the two differences are compared with each
    // other and not with zero. Values of 4 and 20 pass, since 12 is below 20.
    EXPECT_LT(toWithout * 3, toWith) << toWithout << " / " << toWith;
    double toText = meanDifference(jpeg, *withButtons, textArea);
    double toNoText = meanDifference(jpeg, *withoutText, textArea);
    // Here the picture has to be nearer to the render with the line than to the one without it.
    EXPECT_LT(toText * 2, toNoText) << toText << " / " << toNoText;
    SDL_FreeSurface(jpeg);
}

TEST_F(ShareTest, TheLevelUpEventSharesThePictureTakenAtItsEnd) {
    env.host().amazon = true;
    playToTheEnd(VoiceEventLayer::scene(0, true));
    // Checked before the tap: the level-up event writes its picture when it ends, not when the
    // button is pressed.
    ASSERT_TRUE(env.writableExists("screenshot.jpg"));
    ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_Twitter_off")));
    ASSERT_EQ(shares().size(), 1u);
    EXPECT_TRUE(shares()[0].args[0].ends_with(
        std::string("【Amazon版 https://namakogame.app/get/amazon?id=jp.test.game】") + kHashtags));
    EXPECT_EQ(shown("btn_close"), nullptr);
}

// A picture that could not be written is never replaced by an older one: nothing is shared.
TEST_F(ShareTest, APictureThatCannotBeWrittenIsNotShared) {
    // A folder that isn't empty takes the picture's name, so a file can be neither written there
    // nor cleared out of the way by a plain remove.
    std::filesystem::create_directories(env.writableDir() + "screenshot.jpg/blocked");
    // Both ways of opening run in one test, so each round has to close its event and return to a
    // single scene before the next begins.
    for (bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "voice list" : "level-up");
        playToTheEnd(fromList ? VoiceEventLayer::scene(kListVoice) : VoiceEventLayer::scene(0, true));
        ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_Twitter_off")));
        EXPECT_TRUE(shares().empty());
        if (fromList) {
            ASSERT_NO_FATAL_FAILURE(tapNode(shown("btn_close")));
        } else {
            // The level-up event has no close button, so a tap on the screen closes it.
            harness.tap({160, 300});
        }
        step(2);
        ASSERT_EQ(stackSize(), 1u);
    }
}

// Calls the text builder directly, without a scene. Only the first "%s" is filled: "%d%% %s %s"
// with the line "a" becomes "%d%% a %s". A template without a slot drops the line but still gets
// its label and hashtags. In the package name &, =, space and # are percent-encoded, so "x&id=y
// #z" stays one parameter value.
TEST_F(ShareTest, TheLineFillsTheTemplateAsPlainText) {
    struct Case {
        const char *templateText, *line, *packageName;
        bool amazon, chinese;
        const char* expected;
    };
    const Case cases[] = {
        // Format characters in the line or the template stay as they are.
        {"「%s」", "100%d %n %s", "jp.test.game", false, false,
         "「100%d %n %s」【Android版 https://namakogame.app/get/android?id=jp.test.game】 #なまこ #イケメン #なまこ漁"},
        {"%d%% %s %s", "a", "p", false, false,
         "%d%% a %s【Android版 https://namakogame.app/get/android?id=p】 #なまこ #イケメン #なまこ漁"},
        {"no slot", "a", "p", true, true,
         "no slot【Amazon版 https://namakogame.app/get/amazon?id=p】 #海参 #帅哥 #捕海参"},
        // A package identifier cannot change the link beyond its own parameter.
        {"%s", "a", "x&id=y #z", false, false,
         "a【Android版 https://namakogame.app/get/android?id=x%26id%3Dy%20%23z】 #なまこ #イケメン #なまこ漁"},
    };
    for (const Case& c : cases) {
        // The order here differs from the struct's: the amazon flag comes before the package name.
        EXPECT_EQ(VoiceEventLayer::shareText(c.templateText, c.line, c.amazon, c.packageName, c.chinese),
                  c.expected);
    }
}

}  // namespace
