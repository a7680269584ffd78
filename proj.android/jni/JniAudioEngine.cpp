/*
 * Forwards the engine's audio calls to the host's audio class, letting a file name through only
 * when the file lookup finds it. The pause flag follows the game's own play, stop, pause and
 * resume calls, and the lifecycle pair only reads it, so music paused by the game stays paused
 * after a return from the background.
 */
#include "JniAudioEngine.h"

#include <algorithm>

#include "HostCall.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

bool JniAudioEngine::isAvailable(const std::string& file) {
    auto known = _available.find(file);
    if (known != _available.end()) return known->second;
    bool available = !eng::FileUtils::getInstance().fullPathForFilename(file).empty();
    if (!available) eng::log("JniAudioEngine: sound '%s' not found; it stays silent", file.c_str());
    // Both answers are kept, so a missing sound is searched for and logged once, not at every
    // play.
    _available[file] = available;
    return available;
}

void JniAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (isAvailable(file)) HostCall::run(HostMethods::preloadBackgroundMusic, file);
}

void JniAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Cleared before the file check; otherwise an earlier pause would keep the new music silent
    // after the next return to the game.
    _musicPausedByGame = false;
    if (isAvailable(file)) HostCall::run(HostMethods::playBackgroundMusic, file, loop);
}

void JniAudioEngine::stopBackgroundMusic(bool releaseData) {
    _musicPausedByGame = false;
    HostCall::run(HostMethods::stopBackgroundMusic, releaseData);
}

void JniAudioEngine::pauseBackgroundMusic() {
    _musicPausedByGame = true;
    HostCall::run(HostMethods::pauseBackgroundMusic);
}

void JniAudioEngine::resumeBackgroundMusic() {
    _musicPausedByGame = false;
    HostCall::run(HostMethods::resumeBackgroundMusic);
}

bool JniAudioEngine::isBackgroundMusicPlaying() const {
    return HostCall::ask(HostMethods::isBackgroundMusicPlaying);
}

void JniAudioEngine::setBackgroundMusicVolume(float volume) {
    // The limited value is both stored and sent: 1.5 becomes 1 and -0.2 becomes 0.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    HostCall::run(HostMethods::setBackgroundMusicVolume, _musicVolume);
}

void JniAudioEngine::preloadEffect(const std::string& file) {
    if (isAvailable(file)) HostCall::run(HostMethods::preloadEffect, file);
}

int JniAudioEngine::playEffect(const std::string& file, bool loop) {
    return isAvailable(file) ? HostCall::askNumber(HostMethods::playEffect, file, loop) : 0;
}

void JniAudioEngine::stopEffect(int id) {
    HostCall::run(HostMethods::stopEffect, id);
}

void JniAudioEngine::stopAllEffects() {
    HostCall::run(HostMethods::stopAllEffects);
}

void JniAudioEngine::unloadEffect(const std::string& file) {
    if (isAvailable(file)) HostCall::run(HostMethods::unloadEffect, file);
}

void JniAudioEngine::pauseForLifecycle() {
    HostCall::run(HostMethods::pauseAll);
}

void JniAudioEngine::resumeForLifecycle() {
    // After pauseBackgroundMusic this passes false, so only the effects resume.
    HostCall::run(HostMethods::resumeAll, !_musicPausedByGame);
}
