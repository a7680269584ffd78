/*
 * Runs a small recording application under the headless runner and the SDL window runner and
 * checks frames, input, focus changes, screenshots and host hooks. The window tests install a
 * script as the layer's onFrame hook, which run() reaches through the scheduler on given frame
 * numbers. The script pushes SDL events into the queue, lets a few frames pass so that the runner
 * can handle them, and finally ends the director, which makes run() return. What the layer and the
 * hooks recorded is checked afterwards.
 */
#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/render/RenderTestFixture.h"
#include "RunnerTestApplication.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/scene/Scheduler.h"

extern char** environ;

using namespace eng;

namespace {

// An X server of our own for the window test; skipped where Xvfb is not installed.
class XvfbDisplay {
public:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";

    // Starts a server on the first free display number from 90 to 189 and returns once it can be
    // connected to. It returns false if the program is missing, cannot be spawned, is not ready in
    // time, or no number is free. Only one number is tried; a failed start does not go on to the
    // next.
    bool start() {
        if (access(kXvfb, X_OK) != 0) return false;
        for (int n = 90; n < 190; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            // A lock file or a socket means that the number is in use, or was left behind by a
            // server that died; either way it is passed over.
            if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0) continue;
            std::string display = ":" + std::to_string(n);
            // The screen is larger than the 320 x 480 window. posix_spawn takes non-const strings
            // but does not change them, hence the cast below.
            const char* argv[] = {kXvfb,         display.c_str(), "-screen", "0",
                                  "800x1000x24", "-nolisten",     "tcp",     nullptr};
            if (posix_spawn(&_pid, kXvfb, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
                return false;
            // The server makes its socket a while after the spawn. It is polled 100 times at 100
            // ms, so about ten seconds at most.
            for (int waited = 0; waited < 100; ++waited) {
                if (access(socket.c_str(), F_OK) == 0) {
                    _display = display;
                    return true;
                }
                usleep(100 * 1000);
            }
            // Ends the server that never became ready, so that no process is left behind.
            stop();
            return false;
        }
        return false;
    }

    // Ends the server and waits for it, so that no zombie remains. Can be called repeatedly.
    void stop() {
        // Needed before kill(): a pid of -1 would signal every process the user may signal, and 0
        // the test's own process group.
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    ~XvfbDisplay() { stop(); }
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// Mesa's GL driver keeps a one-time allocation for the life of the process and is unloaded
// when SDL's video subsystem quits; the leak report, made at exit, then cannot name the
// driver and its suppression (tests/lsan.supp, "dri.so") does not apply. Loading the driver
// once more keeps it mapped until the end.
void keepGraphicsDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new; it only adds a reference to a library that is already
            // mapped. The handle is dropped on purpose, since closing it would give the reference
            // back.
            if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
            // Zero continues with the next library; any other value would end the walk.
            return 0;
        },
        nullptr);
}

// Queues a left-button event as if it came from the window, with x and y in window pixels from the
// top left. It only takes effect when the runner next reads the queue. The button and motion
// events are different members of one union, so the type decides which is filled in.
void pushMouse(Uint32 type, Uint32 window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // A motion carries the held buttons as a mask, which marks it as a drag and not a bare hover.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Queues a key press without a release; the tests count one back key for each press.
void pushKey(Uint32 window, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Queues the notice alone. The window itself is not minimised or restored, so the test does not
// depend on a window manager.
void pushWindowEvent(Uint32 window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = event;
    SDL_PushEvent(&e);
}

}  // namespace

class RunnerTest : public RenderTest {};

TEST_F(RunnerTest, HeadlessRunnerStepsFixedFramesAndTakesScreenshots) {
    RunnerTestApplication app;
    HeadlessRunner runner(app);
    ASSERT_TRUE(runner.start());
    EXPECT_EQ(app.launches, 1);
    runner.stepFrames(30);
    // Half a second at the fixed step of 1/60 s is 30 frames, which with the 30 before makes 60.
    runner.stepSeconds(0.5f);
    EXPECT_EQ(runner.getFramesRun(), 60u);
    EXPECT_EQ(app.layer->frames, 60);
    EXPECT_FLOAT_EQ(Director::getInstance().getDeltaTime(), HeadlessRunner::kFrameTime);

    ASSERT_TRUE(runner.screenshot(path("headless.png")));
    SDL_Surface* shot = IMG_Load(path("headless.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // Files have their top row first, so row 10 is in the blue upper half and row 950 in the red
    // lower one.
    EXPECT_COLOR(pixel(10, 10), (Color4B{0, 0, 255, 255}));
    EXPECT_COLOR(pixel(10, 950), (Color4B{255, 0, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

namespace {

// Counts how often it is drawn.
class DrawCounter : public Node {
public:
    void draw(Renderer&, const AffineTransform&) override { ++draws; }
    int draws = 0;
};

}  // namespace

TEST_F(RunnerTest, HeadlessRunnerDrawsEveryFrameWhenAsked) {
    RunnerTestApplication app;
    HeadlessRunner runner(app);
    ASSERT_TRUE(runner.start());
    RefPtr<DrawCounter> counter = makeRef<DrawCounter>();
    // Possible only after start(), which launches the application and so puts a scene in place.
    Director::getInstance().getRunningScene()->addChild(counter);
    runner.stepFrames(5);
    EXPECT_EQ(counter->draws, 0);  // only screenshots draw by default
    runner.setDrawEveryFrame(true);
    runner.stepFrames(5);
    EXPECT_EQ(counter->draws, 5);
    // Five of the fifteen frames are drawn: those stepped while drawing was switched on.
    EXPECT_EQ(runner.getFramesDrawn(), 5u);
    EXPECT_GT(runner.getDrawSeconds(), 0);
    runner.setDrawEveryFrame(false);
    runner.stepFrames(5);
    EXPECT_EQ(counter->draws, 5);
}

TEST_F(RunnerTest, WindowRunnerTakesMouseKeysAndFocusUnderXvfb) {
    XvfbDisplay xvfb;
    // Leaves the test here, before the environment is touched.
    if (!xvfb.start()) GTEST_SKIP() << "Xvfb is not available: the window test needs an X server of its own";
    // Copied into a string because setenv() below may invalidate the pointer getenv() returned.
    std::string oldDriver = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    // SDL reads both variables when its video subsystem starts, so they must be set before run().
    setenv("SDL_VIDEODRIVER", "x11", 1);

    RunnerTestApplication app;
    SdlWindowRunner runner(app, 1.f, "render test");
    // A backstop: should the script never end the director, run() still returns. The check for
    // fewer than 600 frames below tells the two endings apart.
    runner.setFrameLimit(600);
    bool backgroundSeen = false, foregroundSeen = false, screenshotSaved = false;
    int windowW = 0, windowH = 0, backKeys = 0;
    std::vector<Vec2> began, moved, ended;
    // Runs inside the layer's update(), so in the middle of a frame. Events pushed here are
    // handled later, which is why their effects are looked at five or more frames on.
    std::function<void(int)> script = [&](int frame) {
        Uint32 window = SDL_GetWindowID(runner.getWindow());
        switch (frame) {
            case 5:
                // By frame 5 the window is up and its driver loaded. After run() it would be too
                // late, as the driver may be unloaded by then.
                keepGraphicsDriversLoaded();
                SDL_GetWindowSize(runner.getWindow(), &windowW, &windowH);
                pushMouse(SDL_MOUSEBUTTONDOWN, window, 100, 400);
                pushMouse(SDL_MOUSEMOTION, window, 110, 390);
                pushMouse(SDL_MOUSEBUTTONUP, window, 120, 380);
                break;
            case 10:
                // Both keys count as the back key, so the layer should see two.
                pushKey(window, SDLK_ESCAPE);
                pushKey(window, SDLK_BACKSPACE);
                break;
            case 15:
                pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 20:
                // The state has to be noted here, because the window is brought back right after
                // it.
                backgroundSeen = runner.isInBackground() && app.backgrounds == 1;
                pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
                break;
            case 25:
                foregroundSeen = !runner.isInBackground() && app.foregrounds == 1;
                screenshotSaved = runner.screenshot(path("window.png"));
                // Copied while the director still runs, so that the checks after run() do not
                // depend on how long the layer lives.
                began = app.layer->began;
                moved = app.layer->moved;
                ended = app.layer->ended;
                backKeys = app.layer->backKeys;
                break;
            case 30:
                Director::getInstance().end();
                break;
            default:
                break;
        }
    };
    // The layer exists once the application has launched, inside run().
    Director::getInstance().getScheduler().performFunctionInNextFrame([&] { app.layer->onFrame = script; });
    // Blocks until the director ends or the limit is reached. The script captures locals by
    // reference, so they all have to outlive this call.
    int result = runner.run();
    setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);

    EXPECT_EQ(result, 0);
    EXPECT_LT(runner.getFramesRun(), 600u) << "ends with the director";
    EXPECT_EQ(windowW, 320);
    EXPECT_EQ(windowH, 480);
    // Window pixels (origin top left) become window points (origin bottom left).
    EXPECT_EQ(began, (std::vector<Vec2>{{100, 80}}));
    // y is turned over within the height of 480: the motion at 390 gives 90 and the release at 380
    // gives 100.
    EXPECT_EQ(moved, (std::vector<Vec2>{{110, 90}}));
    EXPECT_EQ(ended, (std::vector<Vec2>{{120, 100}}));
    EXPECT_EQ(backKeys, 2);
    EXPECT_TRUE(backgroundSeen);
    EXPECT_TRUE(foregroundSeen);
    ASSERT_TRUE(screenshotSaved);
    SDL_Surface* shot = IMG_Load(path("window.png").c_str());
    ASSERT_NE(shot, nullptr);
    // The picture is taken at content scale 2, twice the width of the window.
    EXPECT_EQ(shot->w, 640);
    SDL_FreeSurface(shot);
}

// The host hooks on SDL's dummy video driver (one pixel a point): the overlay is drawn into the
// frame after the scene but not into the scene's own pictures; intercepted presses and back keys
// never reach the application, the others do.
TEST_F(RunnerTest, WindowRunnerHooksDrawOverTheFrameAndTakeInputFirst) {
    const Rect strip{0, 0, 320, 50};
    const Color4B green{0, 255, 0, 255};
    RunnerTestApplication app;
    SdlWindowRunner runner(app, 1.f, "hook test");
    runner.setFrameLimit(600);
    runner.setOverlayDrawer([&](Renderer& renderer) { renderer.drawSolidRect(strip, green); });
    std::vector<Vec2> intercepted;
    // Sees a press before the application does; returning true takes it. Only presses inside the
    // strip are taken, but both are noted.
    runner.setPressInterceptor([&](Vec2 windowPoint) {
        intercepted.push_back(windowPoint);
        return strip.containsPoint(windowPoint);
    });
    int backsOffered = 0;
    // Takes the first back key and passes the second on, so two are offered and one reaches the
    // layer.
    runner.setBackInterceptor([&] { return ++backsOffered == 1; });
    bool screenshotSaved = false;
    std::function<void(int)> script = [&](int frame) {
        Uint32 window = SDL_GetWindowID(runner.getWindow());
        switch (frame) {
            case 2:
                // This press becomes (50, 30), inside the strip. Its motion and release are at
                // heights 180 and 280, outside it, so they stay away from the layer only because
                // the press was taken.
                pushMouse(SDL_MOUSEBUTTONDOWN, window, 50, 450);
                pushMouse(SDL_MOUSEMOTION, window, 60, 300);
                pushMouse(SDL_MOUSEBUTTONUP, window, 70, 200);
                // Becomes (100, 380), above the strip, so press and release go to the layer.
                pushMouse(SDL_MOUSEBUTTONDOWN, window, 100, 100);
                pushMouse(SDL_MOUSEBUTTONUP, window, 100, 100);
                pushKey(window, SDLK_ESCAPE);
                pushKey(window, SDLK_ESCAPE);
                break;
            case 4:
                screenshotSaved = runner.screenshot(path("scene.png"));
                break;
            case 6:
                Director::getInstance().end();
                break;
            default:
                break;
        }
    };
    Director::getInstance().getScheduler().performFunctionInNextFrame([&] { app.layer->onFrame = script; });
    ASSERT_EQ(runner.run(), 0);

    EXPECT_EQ(intercepted, (std::vector<Vec2>{{50, 30}, {100, 380}}));
    EXPECT_EQ(app.layer->began, (std::vector<Vec2>{{100, 380}})) << "only the press the hook left";
    EXPECT_TRUE(app.layer->moved.empty()) << "the taken press's motion stays with the hook";
    EXPECT_EQ(app.layer->ended, (std::vector<Vec2>{{100, 380}}));
    EXPECT_EQ(backsOffered, 2);
    EXPECT_EQ(app.layer->backKeys, 1);

    // The renderer still holds the last frame's vertices after run(). A quad has four, and the
    // overlay is drawn last, so its corners are the final four: the first is bottom left, the last
    // top right.
    const std::vector<Vertex>& vertices = runner.getFrameRenderer().vertices();
    ASSERT_GE(vertices.size(), 4u);
    const Vertex* last = &vertices[vertices.size() - 4];
    EXPECT_COLOR(last[0].color, green) << "the overlay comes after the scene";
    EXPECT_EQ(last[0].position, strip.origin);
    EXPECT_EQ(last[3].position, Vec2(strip.getMaxX(), strip.getMaxY()));
    ASSERT_TRUE(screenshotSaved);
    SDL_Surface* shot = IMG_Load(path("scene.png").c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // Ten rows from the bottom is 5 points up, well inside the 50-point strip. An overlay in the
    // picture would make this pixel green, not red.
    const auto* bottomLeft = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h - 10) * rgba->pitch + 10 * 4;
    EXPECT_COLOR((Color4B{bottomLeft[0], bottomLeft[1], bottomLeft[2], bottomLeft[3]}), (Color4B{255, 0, 0, 255}))
        << "the scene's own picture has no overlay";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}
