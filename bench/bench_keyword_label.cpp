// The keyword label's two costs: the layout that runs when the text or the keyword set changes
// (the base label's layout plus the keyword search and drawing, 3 keywords in a 60-character
// line) against the base label's layout alone, and the per-frame reveal step over the whole
// line against a bare pass that shows the same characters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "ikemen/LabelAttributedBMFont.h"

namespace {

const char* const kFont = "BenchFont.fnt";
const std::u32string kGlyphs = U"今日もなまこ日和だな。お前を待ってた俺も図鑑海参";

// A 66-character line of the font's glyphs with the keyword "なまこ" three times.
std::string benchLine() {
    std::string line;
    for (int i = 0; i < 3; ++i) line += "今日もなまこ日和だな。お前を待ってた俺も図鑑";
    return line;
}

class BenchResources {
public:
    BenchResources() {
        char pattern[] = "/tmp/bench_keyword_label_XXXXXX";
        _dir = mkdtemp(pattern);
        std::ofstream fnt(_dir + "/" + kFont);
        fnt << "info face=\"Bench\" size=36 bold=0 italic=0 charset=\"\" unicode=1\n"
               "common lineHeight=36 base=29 scaleW=1024 scaleH=64 pages=1 packed=0\n"
               "page id=0 file=\"BenchFont.png\"\nchars count="
            << kGlyphs.size() << "\n";
        for (size_t i = 0; i < kGlyphs.size(); ++i)
            fnt << "char id=" << unsigned(kGlyphs[i]) << " x=" << i * 36
                << " y=0 width=34 height=34 xoffset=1 yoffset=1 xadvance=36 page=0 chnl=15\n";
        fnt << "kernings count=0\n";
        fnt.close();
        eng::FileUtils::getInstance().setResourceRoot(_dir);
        eng::Director::getInstance().setContentScaleFactor(2);
        eng::TextureCache::getInstance().addTexture(eng::Texture2D::createEmpty(1024, 64, "BenchFont.png"),
                                                    "BenchFont.png");
    }
    ~BenchResources() { std::filesystem::remove_all(_dir); }

private:
    std::string _dir;
};

const BenchResources& resources() {
    static BenchResources made;
    return made;
}

eng::RefPtr<LabelAttributedBMFont> keywordLabel() {
    resources();
    eng::RefPtr<LabelAttributedBMFont> label = LabelAttributedBMFont::create(benchLine(), kFont, 270);
    label->setLineBreakWithoutSpace(true);
    label->addKeyWord("なまこ", {255, 120, 180}, 1);
    label->addKeyWord("お前", {255, 80, 100}, 1);
    label->addKeyWord("図鑑", {90, 200, 255}, 1);
    return label;
}

void BM_BaseLayout(benchmark::State& state) {
    resources();
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(benchLine(), kFont, 270);
    label->setLineBreakWithoutSpace(true);
    for (auto _ : state) label->updateLabel();
    state.counters["characters"] = double(label->getCharacterCount());
}
BENCHMARK(BM_BaseLayout);

void BM_KeywordLayout(benchmark::State& state) {
    eng::RefPtr<LabelAttributedBMFont> label = keywordLabel();
    for (auto _ : state) label->updateLabel();
    state.counters["characters"] = double(label->getCharacterCount());
}
BENCHMARK(BM_KeywordLayout);

void BM_BareShowPass(benchmark::State& state) {
    eng::RefPtr<LabelAttributedBMFont> label = keywordLabel();
    for (auto _ : state)
        for (const auto& character : label->getChildren()) character->setVisible(true);
}
BENCHMARK(BM_BareShowPass);

// Frame 0 of a fresh director is a reveal frame of every cycle; past the end each step shows
// the whole line again, the longest step there is.
void BM_RevealStep(benchmark::State& state) {
    eng::RefPtr<LabelAttributedBMFont> label = keywordLabel();
    label->dispAllCharacters();
    for (auto _ : state) label->update(1.0f / 60);
}
BENCHMARK(BM_RevealStep);

}  // namespace

BENCHMARK_MAIN();
