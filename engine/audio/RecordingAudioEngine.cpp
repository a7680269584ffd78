/*
 * Mimics a sound device by pairing a small playback state with a call log. Operations that change
 * the state do so first and then append an entry through record(), which is why the entry for a
 * volume change already carries the new volume. Queries read the state and leave the log alone.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>
#include <iterator>

namespace eng {

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::callsOf(const std::string& operation) const {
    std::vector<Call> matching;
    std::copy_if(_calls.begin(), _calls.end(), std::back_inserter(matching),
                 [&](const Call& call) { return call.operation == operation; });
    return matching;
}

RecordingAudioEngine::Call& RecordingAudioEngine::record(const std::string& operation,
                                                         const std::string& file) {
    Call call;
    call.operation = operation;
    call.file = file;
    call.musicVolume = _musicVolume;
    // The reference points into _calls and holds only until the next record() or clearCalls(), so
    // callers fill in loop, releaseData or effectId at once.
    return _calls.emplace_back(std::move(call));
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _musicFile = file;
    _musicStarted = true;
    _musicPaused = false;
    record("playBackgroundMusic", file).loop = loop;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    // _musicFile is kept, so this entry and later ones still name the last track.
    _musicStarted = false;
    _musicPaused = false;
    record("stopBackgroundMusic", _musicFile).releaseData = releaseData;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // A pause with no music started is logged but changes no state.
    if (_musicStarted) _musicPaused = true;
    record("pauseBackgroundMusic", _musicFile);
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    _musicPaused = false;
    record("resumeBackgroundMusic", _musicFile);
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return _musicStarted && !_musicPaused;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // Out-of-range values are clamped before logging: 1.5 is stored as 1, -0.2 as 0.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    record("setBackgroundMusicVolume", _musicFile);
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
}

int RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    // Stopping an effect does not free its id, so an old id cannot match a newer effect.
    int id = _nextEffectId++;
    _playingEffects[id] = file;
    Call& call = record("playEffect", file);
    call.loop = loop;
    call.effectId = id;
    return id;
}

void RecordingAudioEngine::stopEffect(int id) {
    _playingEffects.erase(id);
    record("stopEffect").effectId = id;
}

void RecordingAudioEngine::stopAllEffects() {
    _playingEffects.clear();
    record("stopAllEffects");
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    std::erase_if(_playingEffects, [&](const auto& entry) { return entry.second == file; });
    record("unloadEffect", file);
}

}  // namespace eng
