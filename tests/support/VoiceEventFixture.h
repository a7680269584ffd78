#pragma once

#include <string>

#include "AffectionFixture.h"
#include "zukan/VoiceEventLayer.h"

// A voice event pushed over the plain screen with the 0.5 s fade, as its openers push it.
class VoiceEventFixture : public AffectionFixture {
protected:
    // Pushes the event and lets the fade end.
    void push(eng::RefPtr<eng::Scene> eventScene);
    VoiceEventLayer* event() const { return VoiceEventLayer::sharedScene(); }
    // Frames until the current line is written out (at most 20 s).
    void untilWritten();
    // The face picture's file name ("C_004_000_002.png").
    std::string facePicture() const;
    // The room picture's file name.
    std::string roomPicture() const;
    size_t stackSize() const;
};
