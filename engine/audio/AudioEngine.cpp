/*
 * Holds the process's single audio backend, created silent on first use when none was installed;
 * installing another destroys the previous one, so references taken from getInstance() end there.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

namespace eng {

namespace {
std::unique_ptr<AudioEngine>& installedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& engine = installedEngine();
    if (!engine) engine = std::make_unique<RecordingAudioEngine>();
    return *engine;
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    installedEngine() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

}  // namespace eng
