#pragma once

#include "engine/scene/actions/Action.h"

// Fades the music volume from its value when the action starts to a target over the duration;
// with pauseAtEnd the music is paused when the action stops.
class FadeToVolumeOfBGM : public eng::ActionInterval {
public:
    static eng::RefPtr<FadeToVolumeOfBGM> create(float duration, float volume, bool pauseAtEnd);

    eng::RefPtr<eng::Action> clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

    float getTargetVolume() const { return _targetVolume; }
    bool getPauseAtEnd() const { return _pauseAtEnd; }

private:
    FadeToVolumeOfBGM(float duration, float volume, bool pauseAtEnd);

    float _targetVolume;
    float _startVolume = 0;
    bool _pauseAtEnd;
};
