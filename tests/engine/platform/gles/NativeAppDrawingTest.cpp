#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/engine/platform/sdl/RunnerTestApplication.h"
#include "HeadlessGlesContext.h"
#include "NativeApp.h"
#include "engine/scene/Director.h"

using eng::Color4B;

namespace {

bool sameRgb(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

#define EXPECT_RGB(actual, expected) EXPECT_PRED2(sameRgb, actual, expected)

// The native library's frame on a real GLES context: the running scene (bottom half red, top
// half blue) letterboxed into the surface, drawn again after the surface and its context were
// made anew, and drawn while the animation is stopped.
TEST(NativeAppDrawingTest, FramesAreDrawnIntoTheCurrentContextAndIntoANewOne) {
    HeadlessGlesContext gl;
    if (!gl.open(800, 600))
        GTEST_SKIP() << "No OpenGL ES 2 context through EGL (Mesa's surfaceless platform): " << gl.error();
    char pattern[] = "/tmp/native_app_gles_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    eng::Director::reset();
    NativeApp& app = NativeApp::getInstance();
    app.setApplicationFactory([] { return std::make_unique<RunnerTestApplication>(); });
    app.init(dir, dir, "ja");
    app.surfaceChanged(800, 600);

    // Scale 1.25: the design area is x 200 … 600.
    ASSERT_TRUE(app.renderFrame());
    EXPECT_RGB(gl.pixel(100, 300), (Color4B{0, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(700, 300), (Color4B{0, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(400, 100), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(400, 500), (Color4B{0, 0, 255, 255}));

    // The activity was rebuilt: a new context, a new init, another surface size. Scale 5/3:
    // the design area is 800 pixels high and x 33.3 … 566.7.
    gl.close();
    ASSERT_TRUE(gl.open(600, 800)) << gl.error();
    app.init(dir, dir, "ja");
    app.surfaceChanged(600, 800);
    ASSERT_TRUE(app.renderFrame());
    EXPECT_RGB(gl.pixel(20, 400), (Color4B{0, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(580, 400), (Color4B{0, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(300, 200), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(300, 600), (Color4B{0, 0, 255, 255}));

    // A stopped animation runs no frame, but the buffer shown next still gets the scene.
    eng::Director::getInstance().stopAnimation();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned frames = eng::Director::getInstance().getTotalFrames();
    ASSERT_TRUE(app.renderFrame());
    EXPECT_EQ(eng::Director::getInstance().getTotalFrames(), frames);
    EXPECT_RGB(gl.pixel(300, 200), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(gl.pixel(20, 400), (Color4B{0, 0, 0, 255}));

    eng::Director::reset();
    gl.close();
    std::filesystem::remove_all(dir);
}
