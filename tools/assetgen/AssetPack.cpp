/*
 * Builds the asset folder in two stages: authored files are copied first on the calling thread,
 * then generated files are produced by a pool of workers. addJobs() only queues closures, and
 * nothing is drawn or synthesised until a worker runs them. The jobs share the master data and the
 * namako looks, so both must stay unchanged while the pool runs. A failed copy or job is logged
 * and turns the final result false, but the remaining work still goes on.
 */
#include "AssetPack.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "AnimationWriter.h"
#include "Backgrounds.h"
#include "BitmapFont.h"
#include "EffectSynth.h"
#include "FontCoverage.h"
#include "IkemenArt.h"
#include "MusicComposer.h"
#include "NamakoArt.h"
#include "OggWriter.h"
#include "PageArt.h"
#include "ParticleArt.h"
#include "Rng.h"
#include "SpriteSheet.h"
#include "UiArt.h"
#include "VoiceSynth.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSans = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kSansBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// These are positions inside the .ttc collections, which hold several regional faces in one file.
constexpr int kJapaneseFace = 0, kChineseFace = 2;

// Starts from bold 40 pixel type with a white outline 3 pixels wide, and each branch changes only
// what differs. A name without a branch keeps these defaults.
BitmapFont::Style fontStyle(const std::string& name) {
    BitmapFont::Style s;
    s.name = name;
    s.fontFile = kSansBold;
    s.symbolFontFile = kLatinBold;
    // Only FontGameCH takes the Chinese face as its main one; every font has it as the fallback
    // index.
    s.faceIndex = name == "FontGameCH" ? kChineseFace : kJapaneseFace;
    s.fallbackIndex = kChineseFace;
    s.pixelSize = 40;
    s.outlinePx = 3;
    s.outline = hex(0xffffff);
    // These two use the regular weight and no outline. The outline colour set above stays in the
    // style, but its width is 0.
    if (name == "FontGame" || name == "FontGameCH") {
        s.fontFile = kSans;
        s.symbolFontFile = kLatin;
        s.pixelSize = 36;
        s.outlinePx = 0;
    } else if (name == "FontBlue") {
        s.fill = hex(0x2f86d0);
    } else if (name == "FontPink") {
        s.fill = hex(0xff5f93);
    } else if (name == "FontRed") {
        s.fill = hex(0xe8383f);
    } else if (name == "FontWhite") {
        s.outline = hex(0x4a3a4a, 0.85);
    } else if (name == "FontWhitePink") {
        s.outline = hex(0xf2608f);
    } else if (name == "FontHost") {
        // The desktop host's prompts: white with a dark ring, readable on light and dark boxes.
        s.pixelSize = 32;
        s.outline = hex(0x202020, 0.9);
    } else if (name == "FontTimeBlue") {
        s.fill = hex(0x1f7fd8);
        s.outlinePx = 4;
    } else if (name == "FontTimePink") {
        s.fill = hex(0xff4f86);
        s.outlinePx = 4;
    }
    return s;
}

// Sound length for "Vo_NN": voice id NN − 1 from the voice table, greetings and story lines from
// the speech table.
double voiceSeconds(const MasterData& data, int number) {
    // File numbers start at 1 and voice ids at 0: Vo_01 asks for id 0 and Vo_42 for id 41.
    if (number >= 1 && number <= 42) return data.voiceTime(number - 1, 2.5);
    switch (number) {
        case 48: return data.serifuTime(1010, 3.0);
        case 49: return data.serifuTime(1012, 3.0);
        case 51: return data.serifuTime(1000, 3.0);
        case 52: return data.serifuTime(1001, 3.0);
        case 53: return data.serifuTime(1002, 3.0);
        case 54: return data.serifuTime(1003, 3.0);
        // Numbers 43 to 45 are queued by addJobs() and have no case, so they last 3 seconds.
        default: return 3.0;
    }
}

// A picture function that returns no canvas counts as a failed job instead of being dereferenced.
bool savePicture(const std::unique_ptr<Canvas>& c, const std::string& path) { return c && c->writePng(path); }

}  // namespace

// The parameters are moved from, so data_ is built from the member resourceDir_ and looks_ from
// data_. This relies on the declaration order in the class, which decides the order of
// initialisation.
AssetPack::AssetPack(std::string resourceDir, std::string outDir)
    : resourceDir_(std::move(resourceDir)), outDir_(std::move(outDir)), data_(resourceDir_), looks_(data_) {}

std::string AssetPack::path(const std::string& file) const { return outDir_ + "/" + file; }

// Keeps going after a failed copy, so one run reports every file that could not be copied.
// Existing files are overwritten, which lets the pack be built again into the same folder.
bool AssetPack::copyAuthored() {
    std::error_code ec;
    bool ok = true;
    for (const std::string& name : data_.plistFiles()) {
        fs::copy_file(fs::path(resourceDir_) / name, path(name), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", name.c_str(), ec.message().c_str());
            ok = false;
        }
    }
    // The error code is not looked at here; if the folder could not be made, the copies below fail
    // and report it.
    if (!data_.textFiles().empty()) fs::create_directories(path("texts"), ec);
    for (const std::string& name : data_.textFiles()) {
        fs::copy_file(fs::path(resourceDir_) / "texts" / name, path("texts/" + name), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot copy texts/%s: %s\n", name.c_str(), ec.message().c_str());
            ok = false;
        }
    }
    return ok;
}

// Appends to jobs_ without clearing it, so a second call on the same object would queue everything
// twice.
void AssetPack::addJobs() {
    // The file name and the drawing function are captured by value because the job runs after this
    // function has returned. The canvas is created inside the job, so only pictures being worked
    // on take up memory.
    auto picture = [this](const std::string& file, std::function<std::unique_ptr<Canvas>()> make) {
        jobs_.push_back({file, [this, file, make] { return savePicture(make(), path(file)); }});
    };
    picture("GameBack300.png", [] { return Backgrounds::field(); });
    picture("GameBack310.png", [] { return Backgrounds::secretGround(); });
    picture("GameBack200.png", [this] { return Backgrounds::room(false, looks_); });
    picture("GameBack210.png", [this] { return Backgrounds::room(true, looks_); });
    picture("GameBack100.png", [] { return Backgrounds::seaside(); });
    picture("GameBack110.png", [] { return Backgrounds::eveningSea(); });
    picture("Splash.png", [this] { return Backgrounds::splash(looks_); });
    picture("Title_4.png", [this] { return Backgrounds::title(false, looks_); });
    picture("Title_4_ch.png", [this] { return Backgrounds::title(true, looks_); });
    picture("HmSerifuBox100.png", [] { return PageArt::speechBox(); });
    picture("Door100.png", [] { return PageArt::door(); });
    picture("scrollbar_vertical.png", [] { return PageArt::scrollBar(true); });
    picture("scrollbar_horizontal.png", [] { return PageArt::scrollBar(false); });
    picture("page_staff_setting.png", [] { return PageArt::staff(false); });
    picture("page_staff_setting_ch.png", [] { return PageArt::staff(true); });
    picture("prof_bg_iPhone4.png", [this] { return PageArt::profile(false, looks_); });
    picture("prof_bg_iPhone4_ch.png", [this] { return PageArt::profile(true, looks_); });
    for (int p = 1; p <= 4; ++p) {
        picture("page" + std::to_string(p) + "_howto.png", [this, p] { return PageArt::help(p, false, looks_); });
        picture("page" + std::to_string(p) + "_howto_ch.png", [this, p] { return PageArt::help(p, true, looks_); });
    }
    for (int t = 1; t <= PageArt::kTutorials; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "tutorial%02d_bg.png", t);
        picture(name, [this, t] { return PageArt::tutorial(t, false, looks_); });
        // The buffer can be reused at once because picture() has already copied the first name
        // into a string.
        std::snprintf(name, sizeof name, "tutorial%02d_bg_ch.png", t);
        picture(name, [this, t] { return PageArt::tutorial(t, true, looks_); });
    }
    for (int base : {1, 4, 6})
        for (int outfit = 1; outfit <= 3; ++outfit) {
            char name[32];
            // Base 4 with outfit 2 gives C_004_000_002.png; three bases and three outfits make
            // nine faces.
            std::snprintf(name, sizeof name, "C_%03d_000_%03d.png", base, outfit);
            picture(name, [base, outfit] { return IkemenArt::face(base, outfit); });
        }
    picture("C_000_000_002.png", [] { return IkemenArt::prologue(2); });
    picture("C_000_000_003.png", [] { return IkemenArt::prologue(3); });

    jobs_.push_back({"Namako_NamakoSheet", [this] {
                         SpriteSheet sheet;
                         NamakoArt::addFrames(sheet, looks_);
                         return sheet.write(outDir_, "Namako_NamakoSheet");
                     }});
    for (bool zh : {false, true})
        jobs_.push_back({zh ? "UI_ch_UISheet" : "UI_UISheet", [this, zh] {
                             SpriteSheet sheet;
                             UiArt::addFrames(sheet, zh, looks_);
                             return sheet.write(outDir_, zh ? "UI_ch_UISheet" : "UI_UISheet");
                         }});
    jobs_.push_back({"Char_CharSheet", [this] {
                         SpriteSheet sheet;
                         IkemenArt::addFrames(sheet);
                         return sheet.write(outDir_, "Char_CharSheet");
                     }});
    jobs_.push_back({"animations", [this] {
                         // A set merges the four fixed numbers with those from the voice data, so
                         // a number found in both is written once.
                         std::set<long long> sets = data_.voiceTypes();
                         for (long long s : {1LL, 2LL, 3LL, 600007LL}) sets.insert(s);
                         bool ok = true;
                         // The write stands before ok, so it still runs after an earlier failure;
                         // the other way round, the first failure would skip all later sets.
                         for (long long s : sets) ok = AnimationWriter::write(outDir_, s) && ok;
                         return ok;
                     }});
    jobs_.push_back({"particles", [this] { return ParticleArt::writeAll(outDir_); }});
    for (const std::string& font : FontCoverage::fontNames())
        jobs_.push_back({font, [this, font] {
                             FontCoverage::Result r = FontCoverage::compute(data_, font);
                             return BitmapFont::write(outDir_, fontStyle(font), r.codepoints, r.chineseForms);
                         }});
    for (const std::string& music : MusicComposer::names())
        jobs_.push_back({music, [this, music] {
                             // The hash depends on the name alone, so a track gets the same value
                             // whichever worker takes it and wherever it stands in the queue.
                             return OggWriter::write(path(music + ".ogg"), MusicComposer::compose(music),
                                                     nameHash(music.c_str()), 0.1f);
                         }});
    for (const std::string& effect : EffectSynth::names())
        jobs_.push_back({effect, [this, effect] {
                             return OggWriter::write(path(effect + ".ogg"), EffectSynth::make(effect),
                                                     nameHash(effect.c_str()), 0.2f);
                         }});
    std::vector<std::pair<std::string, double>> voices;
    // Single digits are padded, giving Vo_07 and Vo_12. The lengths are looked up now, on the
    // calling thread, and only the resulting seconds go into the jobs.
    for (int n = 1; n <= 45; ++n) voices.push_back({"Vo_" + std::string(n < 10 ? "0" : "") + std::to_string(n), voiceSeconds(data_, n)});
    for (int n : {48, 49, 51, 52, 53, 54}) voices.push_back({"Vo_" + std::to_string(n), voiceSeconds(data_, n)});
    voices.push_back({"Vo_Title100", 1.6});
    voices.push_back({"Vo_Name", 1.3});
    for (const auto& [name, seconds] : voices)
        jobs_.push_back({name, [this, name = name, seconds = seconds] {
                             return OggWriter::write(path(name + ".ogg"),
                                                     VoiceSynth::speak(nameHash(name.c_str()), seconds),
                                                     nameHash(name.c_str()), 0.1f);
                         }});
}

bool AssetPack::generate(unsigned threads) {
    std::error_code ec;
    fs::create_directories(outDir_, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", outDir_.c_str(), ec.message().c_str());
        return false;
    }
    // The copies are finished before any worker starts. A failure is remembered and returned at
    // the end, so the generated files are still made.
    bool ok = copyAuthored();
    addJobs();
    std::atomic<size_t> next{0};
    std::atomic<bool> allOk{true};
    std::mutex logMutex;
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker, and a worker stops at the
        // first index past the end. The list itself must not change while the pool runs, because
        // it is read without a lock.
        for (size_t i = next++; i < jobs_.size(); i = next++) {
            // A job reports failure by returning false; an exception leaving it would end the
            // whole program, since nothing catches it in the thread.
            if (!jobs_[i].run()) {
                allOk = false;
                // The lock covers only the logging, so jobs still run in parallel.
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: job %s failed\n", jobs_[i].name.c_str());
            }
        }
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still starts one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    // The workers refer to locals of this function, so all of them must be joined before it
    // returns.
    for (std::thread& t : pool) t.join();
    return ok && allOk;
}
