#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"

// Music and effects played by the host application (its media player and its sound pool):
// every operation is a static method of the host's audio class (HostMethods.h). What the host
// cannot tell cheaply stays here: the music volume last set and whether the game paused the
// music. A file the resources lack never reaches the host and is logged once. A missing host
// method does nothing; an exception it throws is cleared and logged.
class JniAudioEngine : public eng::AudioEngine {
public:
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

    // The platform's lifecycle: the application leaves the screen (everything pauses) and comes
    // back (effects resume; music only when the game had not paused it itself).
    void pauseForLifecycle();
    void resumeForLifecycle();

private:
    // Whether the resources hold the file; a missing one is logged the first time only.
    bool isAvailable(const std::string& file);

    float _musicVolume = 1;
    bool _musicPausedByGame = false;
    std::map<std::string, bool> _available;
};
