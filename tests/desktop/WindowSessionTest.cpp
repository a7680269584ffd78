/*
 * Runs a WindowSession with a small application and a DesktopHost, and checks what the host's
 * overlay takes or draws compared with what reaches the game. Each frame calls the layer's update,
 * which hands its frame number to the test's script; the script opens prompts and pushes SDL
 * events that the session handles later. Results are read from the layer, the settings and the
 * last frame once run returns. UtilCom's host is global, so each test installs its own and puts
 * the environment's back at the end.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "DesktopHost.h"
#include "GameTestEnvironment.h"
#include "HostOverlay.h"
#include "WindowSession.h"
#include "core/GameSettings.h"
#include "core/UtilCom.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace {

// The game's side of the window: one full-screen layer that notes the presses and back keys
// that reach it and runs a script step on every frame.
class RecordingLayer : public eng::Layer {
public:
    RecordingLayer() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    bool onTouchBegan(eng::Touch* touch) override {
        presses.push_back(touch->getLocation());
        return true;
    }
    void keyBackClicked() override { ++backKeys; }
    void update(float) override {
        // The count is raised before the call, so scripts see frame 1 first; without a script no
        // frames are counted.
        if (script) script(++frames);
    }

    std::vector<eng::Vec2> presses;
    int backKeys = 0;
    int frames = 0;
    std::function<void(int)> script;
};

class RecordingApplication : public eng::Application {
public:
    explicit RecordingApplication(std::function<void(int)> script) : _script(std::move(script)) {}

    bool applicationDidFinishLaunching() override {
        eng::Director& director = eng::Director::getInstance();
        director.setDesignResolutionSize({320, 480});
        director.setContentScaleFactor(2);
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        // The layer is made at launch, not in the constructor, so the application's layer is null
        // until the session has started it.
        layer = eng::makeRef<RecordingLayer>();
        // The script must be in place before frames run, since update skips counting while it is
        // empty.
        layer->script = _script;
        layer->scheduleUpdate();
        scene->addChild(layer);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // This reference keeps the layer alive after the scene is gone, so that the tests can read its
    // presses and counts when the run is over.
    eng::RefPtr<RecordingLayer> layer;

private:
    std::function<void(int)> _script;
};

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// A click at a window point; the window is at scale 1 (one pixel a point, origin top left).
void pressAt(eng::Vec2 windowPoint) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(windowPoint.x);
    // SDL counts y from the top and the game from the bottom, so y is flipped on the 480 high
    // window: the point (160, 400) is sent as y 80 and arrives at the layer as (160, 400) again.
    event.button.y = int(480 - windowPoint.y);
    push(event);
    // The same event is sent again with only its type changed, so the release lands where the
    // press did.
    event.type = SDL_MOUSEBUTTONUP;
    push(event);
}

void pressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    push(event);
}

eng::Vec2 centreOf(const eng::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

// A quad is four vertices in a row, the first at the rectangle's origin and the fourth at the
// opposite corner. Positions must match exactly, and the colour is checked on the first vertex
// only.
bool hasQuad(const eng::Renderer& renderer, const eng::Rect& r, const eng::Color4B& color) {
    const std::vector<eng::Vertex>& v = renderer.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        if (v[i].position == r.origin && v[i + 3].position == eng::Vec2(r.getMaxX(), r.getMaxY()) &&
            v[i].color == color)
            return true;
    }
    return false;
}

// Counts the vertices of textured quads, which are drawn with 6 indices for 4 vertices. The
// overlay's 24 characters make 144 indices, hence 96; batches without a texture, such as plain
// coloured boxes, are skipped.
size_t texturedVertexCount(const eng::Renderer& renderer) {
    size_t count = 0;
    for (const eng::DrawBatch& batch : renderer.batches())
        if (batch.texture) count += batch.indexCount / 6 * 4;
    return count;
}

}  // namespace

// A window on SDL's dummy video driver at scale 1: what the host shows takes the presses and
// back keys meant for it; the rest reach the game.
TEST(WindowSessionTest, PromptsTakePressesAndTheBackKeyBeforeTheGame) {
    GameTestEnvironment environment;
    DesktopHost host(environment.writableDir(), false, true);
    UtilCom::setHost(&host);
    GameSettings* settings = GameSettings::sharedSettings();
    bool reviewClosedByPress = false, exitClosedByBack = false;
    RecordingApplication application([&](int frame) {
        // The script acts on odd frames and leaves the even ones idle, so that events pushed in
        // one step have been handled before the next step looks at their effect.
        switch (frame) {
            case 1:
                UtilCom::showReview();
                pressAt(centreOf(HostOverlay::rightButton()));
                break;
            case 3:
                reviewClosedByPress = host.currentPrompt() == nullptr;
                // No prompt is open now, so this press and this back key are the ones the layer
                // should record.
                pressAt({160, 400});
                pressKey(SDLK_ESCAPE);
                break;
            case 5:
                UtilCom::showExitAD();
                pressKey(SDLK_ESCAPE);
                break;
            case 7:
                exitClosedByBack = host.currentPrompt() == nullptr;
                // Ends the run at frame 7, far below the 600 passed to run. Had the back key of
                // frame 5 reached the game, backKeys would be 2.
                eng::Director::getInstance().end();
                break;
            default:
                break;
        }
    });

    // Scale 1 is what pressAt relies on when it uses window points as pixels.
    WindowSession session(application, host, 1.0f);
    EXPECT_EQ(session.run(600), 0);
    // The host is a local object, so UtilCom must stop pointing at it before the test returns.
    UtilCom::setHost(&environment.host());

    EXPECT_TRUE(reviewClosedByPress);
    EXPECT_TRUE(settings->getReviewFlg()) << "reviewDone";
    EXPECT_TRUE(settings->getDialogDoneFlg()) << "dialogDone";
    EXPECT_TRUE(exitClosedByBack) << "the back key closed the exit prompt, not the game";
    EXPECT_EQ(application.layer->presses, (std::vector<eng::Vec2>{{160, 400}}))
        << "only the press without a prompt";
    EXPECT_EQ(application.layer->backKeys, 1) << "only the back key without a prompt";
    EXPECT_EQ(application.layer->frames, 7) << "the exit prompt's back key did not end the game";
}

// The banner strip and a prompt's texts (from the generated pack's host font) are drawn into the
// window's frame after the scene, and are not in the scene's own picture.
TEST(WindowSessionTest, TheOverlayIsDrawnOverTheFrameButNotIntoTheScene) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    GameTestEnvironment environment(options);
    DesktopHost host(environment.writableDir(), false, true);
    UtilCom::setHost(&host);
    // Captures from before the run, so that a complaint about a missing character in any frame is
    // seen.
    eng::LogCapture log;
    eng::Color4B sceneBottom{};
    RecordingApplication application([&](int frame) {
        if (frame == 1) {
            UtilCom::dispAdFooter(true);
            UtilCom::showExitAD();
        } else if (frame == 3) {
            // Taken on frame 3, while the banner and the prompt opened on frame 1 are still
            // showing; otherwise a clean picture would prove nothing.
            eng::RefPtr<eng::RenderTexture> picture = eng::RenderTexture::create();
            picture->drawRunningScene();
            SDL_Surface* surface = picture->getTexture()->getSurface();
            // Picks the pixel ten rows above the bottom and ten pixels from the left (40 bytes at
            // 4 bytes a pixel), in the corner where the banner strip would lie.
            const auto* p =
                static_cast<const uint8_t*>(surface->pixels) + (surface->h - 10) * surface->pitch + 40;
            sceneBottom = {p[0], p[1], p[2], p[3]};
        }
    });

    WindowSession session(application, host, 1.0f);
    // Nothing in this script ends the director; the run stops by the count of 4 given here, which
    // leaves room for the picture on frame 3.
    EXPECT_EQ(session.run(4), 0);
    UtilCom::setHost(&environment.host());

    const eng::Renderer& frame = session.lastFrame();
    EXPECT_TRUE(hasQuad(frame, {0, 0, 320, HostOverlay::kBannerHeight}, {110, 110, 110, 235}))
        << "the banner strip";
    // "広告", "終了しますか？", "おすすめのアプリ", "キャンセル", "終了": one quad a character.
    EXPECT_EQ(texturedVertexCount(frame), (2 + 7 + 8 + 5 + 2) * 4u);
    EXPECT_FALSE(log.contains("lacks character"));
    EXPECT_EQ(sceneBottom, (eng::Color4B{0, 0, 0, 255})) << "the scene's picture has neither banner nor box";
}
