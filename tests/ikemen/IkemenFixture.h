#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/base/Geometry.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Fixture files in the test's resource folder, made to the formats of the asset pack but small:
// - "Char_CharSheet.plist": eye frames 90 × 24 points (sets 1 and 2) and mouth frames
//   36 × 18 points, each frame one solid colour (frameColor);
// - "frame_eye_1/2.plist", "frame_mouth_1/2.plist": animations of those frames, 0.1 s a frame;
// - face pictures 320 × 480 points in solid colours (faceColor), "C_001_000_002.png" larger;
// - "FontGame.fnt" and "FontGameCH.fnt": 8 × 10 point white glyphs, advance 10, line 12, for
//   printable ASCII and the Japanese characters the tests use;
// - "UI_UISheet.plist" with "nextmark100" (loaded), "HmSerifuBox100.png" 300 × 100 points.
namespace ikemenfixture {

const char* const kClosedEyes = "C_001_001_001";
const char* const kOpenEyes = "C_001_001_002";
const char* const kSet2ClosedEyes = "C_002_001_001";
const char* const kSet2HalfEyes = "C_002_001_003";
const char* const kSet2OpenEyes = "C_002_001_002";
const char* const kRestingMouth = "C_001_002_001";
const char* const kTalkingMouth = "C_001_002_004";
const char* const kSet2RestingMouth = "C_002_002_001";

// Frame names of the eye and mouth animations, in order.
std::vector<std::string> eyeFrames(int set);
std::vector<std::string> mouthFrames(int set);
eng::Color4B frameColor(const std::string& frame);
eng::Color4B faceColor(const std::string& picture);

// Writes every fixture file into the folder.
void writeRigFixtures(const std::string& dir);
void writeFontFixtures(const std::string& dir);
void writeBoxFixtures(const std::string& dir);

}  // namespace ikemenfixture

// A game environment (fresh stores, singletons, seeded random source) with the headless
// harness stepping 1/60 s frames, content scale 2, empty caches, the fixture files as the
// resources, and a running scene with one layer.
class IkemenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void clearCaches();
    // Replaces the random source: each getRandInt(0, 3) gives the next of these values.
    static void useBlinkPauses(const std::vector<int>& pauses);
    void step(int frames = 1) { harness.step(frames); }
    static unsigned frame();

    GameTestEnvironment env;
    eng::HeadlessHarness harness;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> layer;
};
