/*
 * Swaps the process-wide state of the game and engine for a test's own and puts it back
 * afterwards. The constructor sets folders, audio, host, random source and language first and
 * drops singletons and caches last, so that what is built next starts from these settings. Since
 * this state is global, two environments must not be alive at the same time. A restart drops the
 * singletons alone, so a test can save, restart and read its files back.
 */
#include "GameTestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/InAppManager.h"
#include "core/SeededRandomSource.h"
#include "core/UtilCom.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/render/ParticleDefinitionCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void writeFile(const std::string& path, const std::string& contents) {
    // Makes the parent folders first, so a name such as "a/b.plist" works in a fresh folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

}  // namespace

GameTestEnvironment::GameTestEnvironment() : GameTestEnvironment(Options()) {}

GameTestEnvironment::GameTestEnvironment(const Options& options) : _options(options) {
    _rootDir = makeTempDir();
    // The closing slash matters, because file names are appended directly.
    _writableDir = _rootDir + "/writable/";
    _resourceDir = _rootDir + "/resources/";
    std::filesystem::create_directories(_writableDir);
    std::filesystem::create_directories(_resourceDir);

    eng::FileUtils& files = eng::FileUtils::getInstance();
    _savedResourceRoot = files.getResourceRoot();
    const char* generated = std::getenv("NAMAKO_RESOURCES");
    // Without the variable the empty fixture folder becomes the root even when the pack was asked
    // for, so fixtures that need the pack check for it themselves.
    files.setResourceRoot(options.useGeneratedResources && generated ? generated : _resourceDir);
    files.setWritablePath(_writableDir);

    auto audio = std::make_unique<eng::RecordingAudioEngine>();
    // The plain pointer is taken before ownership moves to the engine; it stays usable until
    // another engine is installed.
    _audio = audio.get();
    eng::AudioEngine::install(std::move(audio));

    _host.packageName = options.packageName;
    UtilCom::setHost(&_host);
    GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(options.seed));
    GameSettings::setFallbackLanguage(options.language);
    eng::Director::reset();
    eng::Director::getInstance().setMainThread();
    dropSingletons();
    dropCaches();
}

GameTestEnvironment::~GameTestEnvironment() {
    // The scenes end first, while the host and audio engine they may call are still installed. The
    // host must then be unset, as _host dies with this object.
    eng::Director::reset();
    dropSingletons();
    dropCaches();
    UtilCom::setHost(nullptr);
    InAppManager::setDelegate(nullptr);
    GSUtil::setRandomSource(nullptr);
    GameSettings::setFallbackLanguage(eng::LanguageType::Japanese);
    eng::AudioEngine::install(nullptr);
    eng::FileUtils::getInstance().setResourceRoot(_savedResourceRoot);
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // break the destructor.
    std::filesystem::remove_all(_rootDir, ignored);
}

void GameTestEnvironment::dropCaches() {
    eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::ParticleDefinitionCache::getInstance().removeAllDefinitions();
}

void GameTestEnvironment::dropSingletons() {
    GameSettings::purgeSharedSettings();
    GSUtil::purgeSharedGSUtil();
    eng::UserDefault::destroyInstance();
}

void GameTestEnvironment::restart() {
    dropSingletons();
}

void GameTestEnvironment::setLanguage(eng::LanguageType language) {
    GameSettings::setFallbackLanguage(language);
}

void GameTestEnvironment::writeResource(const std::string& name, const std::string& contents) const {
    writeFile(_resourceDir + name, contents);
}

void GameTestEnvironment::writeWritable(const std::string& name, const std::string& contents) const {
    writeFile(_writableDir + name, contents);
}

std::string GameTestEnvironment::readWritable(const std::string& name) const {
    // A missing file reads as an empty text, just like an empty file; writableExists tells them
    // apart.
    std::ifstream in(_writableDir + name, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool GameTestEnvironment::writableExists(const std::string& name) const {
    return std::filesystem::exists(_writableDir + name);
}

std::string GameTestEnvironment::savePath(const std::string& baseName) const {
    // With the default package, base name "X" gives "jp.test.game.X.svd".
    return _writableDir + _host.packageName + "." + baseName + ".svd";
}
