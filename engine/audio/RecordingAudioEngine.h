#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

// Silent backend for tests and headless runs: plays nothing, records every call and keeps the
// state a real engine would report (music playing or paused, volume, effect ids from 1).
class RecordingAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string operation;  // the method's name, e.g. "playEffect"
        std::string file;       // "" for calls without a file
        bool loop = false;
        bool releaseData = false;  // stopBackgroundMusic's argument
        float musicVolume = 1;     // the music volume when the call was made (after it, for the setter)
        int effectId = 0;          // returned by playEffect, the argument of stopEffect
    };

    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // Recorded calls of one operation, in order.
    std::vector<Call> callsOf(const std::string& operation) const;

    const std::string& getBackgroundMusicFile() const { return _musicFile; }
    bool isBackgroundMusicPaused() const { return _musicPaused; }
    // Played and not stopped (by id, stopAllEffects or unloading its file).
    bool isEffectPlaying(int id) const { return _playingEffects.contains(id); }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;

private:
    Call& record(const std::string& operation, const std::string& file = "");

    std::vector<Call> _calls;
    std::string _musicFile;
    bool _musicStarted = false;
    bool _musicPaused = false;
    float _musicVolume = 1;
    int _nextEffectId = 1;
    std::map<int, std::string> _playingEffects;  // id → file
};

}  // namespace eng
