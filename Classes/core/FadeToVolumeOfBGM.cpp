/*
 * Takes the starting volume from GSUtil when the action begins, not when it is created, and writes
 * an interpolated volume back on each update.
 */
#include "FadeToVolumeOfBGM.h"

#include "core/GSUtil.h"

FadeToVolumeOfBGM::FadeToVolumeOfBGM(float duration, float volume, bool pauseAtEnd)
    : eng::ActionInterval(duration), _targetVolume(volume), _pauseAtEnd(pauseAtEnd) {}

eng::RefPtr<FadeToVolumeOfBGM> FadeToVolumeOfBGM::create(float duration, float volume, bool pauseAtEnd) {
    return eng::RefPtr<FadeToVolumeOfBGM>(new FadeToVolumeOfBGM(duration, volume, pauseAtEnd));
}

eng::RefPtr<eng::Action> FadeToVolumeOfBGM::clone() const {
    return create(getDuration(), _targetVolume, _pauseAtEnd);
}

void FadeToVolumeOfBGM::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    _startVolume = GSUtil::sharedGSUtil()->getBGMVolume();
}

void FadeToVolumeOfBGM::update(float t) {
    // From 1.0 to 0.2, t = 0.25 sets 0.8.
    GSUtil::sharedGSUtil()->setBGMVolume(_startVolume + t * (_targetVolume - _startVolume));
}

void FadeToVolumeOfBGM::stop() {
    // Depends on the flag alone, not on whether the target volume was reached.
    if (_pauseAtEnd) GSUtil::sharedGSUtil()->pauseBGM();
    eng::ActionInterval::stop();
}
