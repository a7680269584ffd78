#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

// SDL2_mixer backend (Ogg Vorbis). The audio device is opened on first use; when it cannot be
// opened the engine logs once and stays silent. Files are found through FileUtils by plain name.
// Music and effects are cached by file name until released or unloaded.
class SdlMixerAudioEngine : public AudioEngine {
public:
    SdlMixerAudioEngine() = default;
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    // Opens the device when not tried yet; false when sound is off.
    bool openDevice();
    bool isMusicLoaded(const std::string& file) const { return _music.contains(file); }
    bool isEffectLoaded(const std::string& file) const { return _chunks.contains(file); }
    bool isEffectPlaying(int id) const;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    // 0 when nothing was played (missing file, sound off, no free channel).
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;

private:
    enum class Device { NotTried, Open, Failed };

    bool startAudioSubsystem();
    std::string findFile(const std::string& file) const;
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    int channelOfEffect(int id) const;
    void applyMusicVolume() const;

    Device _device = Device::NotTried;
    bool _ownsAudioSubsystem = false;
    std::map<std::string, Mix_Music*> _music;
    std::string _currentMusic;
    float _musicVolume = 1;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<int> _effectIdOnChannel;  // id of the effect last started on each channel
    int _nextEffectId = 1;
};

}  // namespace eng
