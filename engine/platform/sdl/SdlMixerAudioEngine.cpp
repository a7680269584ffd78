/*
 * Plays music and sound effects through SDL_mixer. The device is opened on the first load of a
 * file that exists, and the outcome is remembered, so after a failure sound stays off without
 * further attempts. Loaded music and effects are cached under the file name they were asked for
 * and stay until they are released or the engine is destroyed. Each effect played gets its own id,
 * which is matched to the mixer channel it was last started on.
 */
#include "engine/platform/sdl/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr int effectChannels = 16;
constexpr int sampleRate = 44100;
constexpr int bufferFrames = 1024;
}  // namespace

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    // Files are loaded only once the device is open, so otherwise there is nothing to free, and
    // openDevice() has already undone its own steps after a failure.
    if (_device != Device::Open) return;
    // Playback stops before the data it reads from is freed, and the data is freed before the
    // mixer is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : _chunks) Mix_FreeChunk(chunk);
    for (auto& [file, music] : _music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioEngine::startAudioSubsystem() {
    // If other code has already started SDL audio, ownership is not taken and the destructor
    // leaves the subsystem running.
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    _ownsAudioSubsystem = true;
    return true;
}

bool SdlMixerAudioEngine::openDevice() {
    // Both outcomes are final: Open answers true and Failed answers false, without another attempt
    // or another log line.
    if (_device != Device::NotTried) return _device == Device::Open;
    if (!startAudioSubsystem()) {
        log("Audio: no audio device (%s); sound is off", SDL_GetError());
        _device = Device::Failed;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        log("Audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // Undoes the steps taken above, shutting the audio subsystem down only if this object
        // started it. Clearing the flag records that nothing is owned any more.
        Mix_Quit();
        if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsAudioSubsystem = false;
        _device = Device::Failed;
        return false;
    }
    Mix_AllocateChannels(effectChannels);
    // One slot for each mixer channel; 0 means that no effect has been started there, which works
    // because 0 is never accepted as an effect id.
    _effectIdOnChannel.assign(effectChannels, 0);
    _device = Device::Open;
    // Passes on a volume that was set before the device existed. _device must already be Open, or
    // applyMusicVolume() would do nothing.
    applyMusicVolume();
    return true;
}

std::string SdlMixerAudioEngine::findFile(const std::string& file) const {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) log("Audio: sound file not found: %s", file.c_str());
    return path;
}

Mix_Music* SdlMixerAudioEngine::loadMusic(const std::string& file) {
    if (auto cached = _music.find(file); cached != _music.end()) return cached->second;
    std::string path = findFile(file);
    // The file is looked up first, so a missing one does not open the device. Failures are not
    // cached, so the next request tries again.
    if (path.empty() || !openDevice()) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _music[file] = music;
    return music;
}

Mix_Chunk* SdlMixerAudioEngine::loadChunk(const std::string& file) {
    if (auto cached = _chunks.find(file); cached != _chunks.end()) return cached->second;
    std::string path = findFile(file);
    if (path.empty() || !openDevice()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("Audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks[file] = chunk;
    return chunk;
}

void SdlMixerAudioEngine::applyMusicVolume() const {
    if (_device == Device::Open)
        Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
}

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    loadMusic(file);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* music = loadMusic(file);
    if (!music) return;
    // Here the count is the number of times to play, so 1 means once; Mix_PlayChannel in
    // playEffect() counts extra repeats, so there 0 means once. -1 repeats without end in both.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("Audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    _currentMusic = file;
    applyMusicVolume();
}

void SdlMixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (_device != Device::Open) return;
    Mix_HaltMusic();
    // Without releaseData the music stays cached and its name is kept, so a later call with
    // releaseData can still free it.
    if (!releaseData) return;
    if (auto loaded = _music.find(_currentMusic); loaded != _music.end()) {
        // The entry is erased along with the music; otherwise loadMusic() would hand out a freed
        // pointer.
        Mix_FreeMusic(loaded->second);
        _music.erase(loaded);
    }
    _currentMusic.clear();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    if (_device == Device::Open) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (_device == Device::Open) Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic() still reports paused music as playing, so the pause is tested separately.
    return _device == Device::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored even while the device is closed, and openDevice() applies it
    // later.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
    loadChunk(file);
}

int SdlMixerAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = loadChunk(file);
    if (!chunk) return 0;
    // -1 lets the mixer choose a free channel. When all 16 are busy the call fails, and the effect
    // is dropped with a log line rather than cutting off another one.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("Audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    int id = _nextEffectId++;
    // Overwrites the id of whatever last played on this channel. An old id is then no longer
    // found, so stopping it cannot silence the newer effect.
    _effectIdOnChannel[channel] = id;
    return id;
}

int SdlMixerAudioEngine::channelOfEffect(int id) const {
    // The id test keeps 0, the answer of a failed playEffect(), from matching the unused slots,
    // which also hold 0.
    if (_device != Device::Open || id <= 0) return -1;
    auto found = std::find(_effectIdOnChannel.begin(), _effectIdOnChannel.end(), id);
    return found == _effectIdOnChannel.end() ? -1 : static_cast<int>(found - _effectIdOnChannel.begin());
}

bool SdlMixerAudioEngine::isEffectPlaying(int id) const {
    int channel = channelOfEffect(id);
    // An id stays in its slot after its effect has ended, so finding the channel does not show
    // that the effect is still playing.
    return channel >= 0 && Mix_Playing(channel);
}

void SdlMixerAudioEngine::stopEffect(int id) {
    int channel = channelOfEffect(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioEngine::stopAllEffects() {
    if (_device == Device::Open) Mix_HaltChannel(-1);
}

void SdlMixerAudioEngine::unloadEffect(const std::string& file) {
    auto loaded = _chunks.find(file);
    if (loaded == _chunks.end()) return;
    // The same chunk may be playing on several channels, and each of them is halted before the
    // memory is freed. Comparing chunks rather than ids finds them all.
    for (int channel = 0; channel < effectChannels; ++channel)
        if (Mix_GetChunk(channel) == loaded->second) Mix_HaltChannel(channel);
    Mix_FreeChunk(loaded->second);
    _chunks.erase(loaded);
}

}  // namespace eng
