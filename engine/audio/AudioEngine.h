#pragma once

#include <memory>
#include <string>

namespace eng {

// Music (one stream) and sound effects. File names are given whole ("BGM_100.ogg").
// Volume is 0 … 1. The active backend is installed at start (SDL2_mixer in the game,
// a silent recording backend in tests).
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    static AudioEngine& getInstance();
    // Takes ownership; nullptr installs the silent backend.
    static void install(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns the effect's id (never 0 or negative for a played effect).
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

}  // namespace eng
