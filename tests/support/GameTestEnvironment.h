#pragma once

#include <memory>
#include <string>

#include "RecordingHost.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Application.h"

// Everything a game test starts from, undone when it ends: a fresh writable folder and resource
// folder, an empty key-value store, new settings and utility singletons, empty sprite-frame and
// texture caches, the recording host (and no store delegate afterwards),
// a seeded random source, the silent recording audio engine and a fresh director. Resources come from the
// test's own fixtures (writeResource) unless useGeneratedResources is set.
class GameTestEnvironment {
public:
    struct Options {
        eng::LanguageType language = eng::LanguageType::Japanese;
        uint32_t seed = 12345;
        std::string packageName = "jp.test.game";
        bool useGeneratedResources = false;
    };

    GameTestEnvironment();
    explicit GameTestEnvironment(const Options& options);
    ~GameTestEnvironment();
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    RecordingHost& host() { return _host; }
    eng::RecordingAudioEngine& audio() { return *_audio; }
    const std::string& writableDir() const { return _writableDir; }
    const std::string& resourceDir() const { return _resourceDir; }

    // Writes a fixture file into the resource folder.
    void writeResource(const std::string& name, const std::string& contents) const;
    // Writes a file into the writable folder.
    void writeWritable(const std::string& name, const std::string& contents) const;
    std::string readWritable(const std::string& name) const;
    bool writableExists(const std::string& name) const;
    // Path of a save file ("<package>.<base>.svd") in the writable folder.
    std::string savePath(const std::string& baseName) const;

    // Like a new process: the settings and utility singletons and the in-memory key-value store
    // are dropped; the files stay.
    void restart();
    // The language of the next settings holder built (after restart()).
    void setLanguage(eng::LanguageType language);

private:
    void dropSingletons();
    void dropCaches();

    Options _options;
    RecordingHost _host;
    eng::RecordingAudioEngine* _audio = nullptr;
    std::string _rootDir;
    std::string _writableDir;
    std::string _resourceDir;
    std::string _savedResourceRoot;
};
