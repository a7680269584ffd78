#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Sprite.h"

namespace eng {
class Animation;
class Node;
}  // namespace eng

// The ikemen's animated bust: a face sprite hung on a screen's layer, with the eyes and the
// mouth as its children (placed in the face picture's own coordinates). The eyes blink with
// random whole-second pauses; the mouth talks while a line is written. The rig does not own the
// layer it hangs on. Build it with create(), then initIkemen or initPrologue once, while held.
class Ikemen : public eng::Object {
public:
    static eng::RefPtr<Ikemen> create();
    // Initial set numbers 1; loads the character sheet and the animations of sets 1.
    Ikemen();

    eng::Sprite* getFaceSpr() const { return _faceSpr.get(); }
    void setFaceSpr(eng::Sprite* sprite) { _faceSpr = sprite; }
    eng::Sprite* getEyeSpr() const { return _eyeSpr.get(); }
    void setEyeSpr(eng::Sprite* sprite) { _eyeSpr = sprite; }
    eng::Sprite* getMouthSpr() const { return _mouthSpr.get(); }
    void setMouthSpr(eng::Sprite* sprite) { _mouthSpr = sprite; }
    int getEyeAnimeNameNo() const { return _eyeAnimeNameNo; }
    void setEyeAnimeNameNo(int number) { _eyeAnimeNameNo = number; }
    int getMouthAnimeNameNo() const { return _mouthAnimeNameNo; }
    void setMouthAnimeNameNo(int number) { _mouthAnimeNameNo = number; }

    // The character sheet into the frame cache, the current eye and mouth sets into the
    // animation cache.
    void initResource();

    // The standing rig on `layer`, hanging from the top centre of the window; the blink cycle
    // starts after 1 second.
    Ikemen* initIkemen(eng::Node* layer);
    // The prologue bust on `layer`, eyes and mouth hidden, no cycles.
    Ikemen* initPrologue(eng::Node* layer);
    // Prologue picture n, then the face made transparent for a fade-in.
    void setPrologueBody(int n);

    // Face picture of body type 1 of a base type.
    void changeFace(int base);
    void changeFace(int base, int body);

    // Another eye set; a running blink finishes with the old set, the next one uses set n.
    void changeEyeAnime(int n);
    // Another eye set at another place; the blink cycle restarts at once.
    void changeEyeAnime(int n, const eng::Vec2& position);
    void changeMouthAnime(int n);
    void changeMouthAnime(int n, const eng::Vec2& position);

    // Starts the talking cycle (a cycle already talking starts over, so cycles never pile up).
    void startMouth();
    // Stops every mouth action and shows the resting mouth of the current set.
    void stopMouth();

    // Face, eyes and mouth transparent; the cycles go on.
    void setOpacity();
    void fadeIn();
    // Fades everything out over 1 second; the blink and talking cycles end.
    void fadeOut();
    void dispIkemen(bool visible);

    // One turn of the blink cycle: the blink, a pause of 0 to 3 whole seconds, the next turn.
    void eyeAnime();
    // One turn of the talking cycle: the mouth animation, then the next turn at once.
    void mouthAnime();

private:
    // Turns of the talking cycle carry this tag.
    static constexpr int kMouthCycleTag = 0x4d4f;

    void showFacePicture(const std::string& picture);
    eng::RefPtr<eng::Sprite> createPart(const std::string& frameName, const eng::Vec2& position);
    // The cached animation of a cycle; nullptr (with a log line) when the set is missing.
    static eng::Animation* cycleAnimation(const std::string& name);

    eng::RefPtr<eng::Sprite> _faceSpr;
    eng::RefPtr<eng::Sprite> _eyeSpr;
    eng::RefPtr<eng::Sprite> _mouthSpr;
    int _eyeAnimeNameNo = 1;
    int _mouthAnimeNameNo = 1;
};
