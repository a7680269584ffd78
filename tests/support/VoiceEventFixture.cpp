/*
 * Pushes a voice event onto the director's stack, steps it until its line is written, and reads
 * pictures back by file name without their folders.
 */
#include "VoiceEventFixture.h"

#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

void VoiceEventFixture::push(eng::RefPtr<eng::Scene> eventScene) {
    eng::Director::getInstance().pushScene(eng::TransitionFade::create(0.5f, eventScene));
    // Outlasts the 0.5 s fade by 0.1 s.
    advance(0.6f);
}

void VoiceEventFixture::untilWritten() {
    // Running out of frames is not reported as a failure, so a test that needs the finished line
    // must check isFinish itself.
    for (int frame = 0; frame < 1200 && !event()->getSerifu()->isFinish(); ++frame) step();
}

std::string VoiceEventFixture::facePicture() const {
    return std::filesystem::path(event()->getIkemenSpr()->getFaceSpr()->getShownName()).filename().string();
}

std::string VoiceEventFixture::roomPicture() const {
    for (eng::Node* node : harness.allNodes()) {
        std::string name = std::filesystem::path(node->getShownName()).filename().string();
        // The first match in the harness's node order wins; an empty string means no room picture.
        if (name.rfind("GameBack2", 0) == 0) return name;
    }
    return "";
}

size_t VoiceEventFixture::stackSize() const { return eng::Director::getInstance().getSceneStackSize(); }
