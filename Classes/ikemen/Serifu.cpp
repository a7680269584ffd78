/*
 * Writes a character's lines into a text box. A line goes the same way each time: a master-data
 * record is looked up, its text goes into the typewriter label, and startWriting() sets the pace
 * and starts the mouth if there is a character. The label is created by initSerifu() and the three
 * plain ones by initForceSerifu(), so the matching set-up must run before a line is shown. A
 * missing record is logged and leaves the box as it was. Keywords stay registered in the label
 * from line to line until they are removed or the line is reset.
 */
#include "Serifu.h"

#include <algorithm>

#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/SerifuDM.h"
#include "core/VoiceDM.h"
#include "engine/base/Log.h"
#include "ikemen/Ikemen.h"

namespace {

const eng::Color3B kNameColor{252, 177, 25};
// Frames per reveal step. With one character a step, a line of 20 characters takes about 80 frames
// when spoken and about 200 as narration.
const unsigned int kTalkingCycle = 4;
const unsigned int kNarrationCycle = 10;
const unsigned int kCharactersPerStep = 1;
const float kTextWidthShare = 0.9f;
const float kTextLeft = 15;
const char* const kNameSlot = "%s";

// Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44. A missing
// component counts as 0.
uint8_t colorComponent(const eng::ValueMap& entry, const char* key) {
    auto found = entry.find(key);
    int value = found == entry.end() ? 0 : found->second.asInt();
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// A missing key gives an empty text, so the label is emptied rather than keeping the previous
// line.
std::string textOf(const eng::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? std::string() : found->second.asString();
}

// The record's text is master data: its first "%s" takes the name, nothing else is interpreted.
std::string withName(std::string word, const std::string& name) {
    // Only the first slot is filled: "Hi %s, %s" with the name Rin gives "Hi Rin, %s". The
    // inserted name is not searched again.
    size_t slot = word.find(kNameSlot);
    if (slot != std::string::npos) word.replace(slot, std::string(kNameSlot).size(), name);
    return word;
}

void logMissing(const std::string& wanted) {
    eng::log("Serifu: the master data has no %s; the line is skipped", wanted.c_str());
}

std::string numbered(const char* what, int no) { return std::string(what) + " " + std::to_string(no); }

// Adds the current love value, so the log tells for which level a record is lacking.
std::string forLove(const std::string& what) {
    return what + " for love " + std::to_string(GameSettings::sharedSettings()->getLoveValue());
}

}  // namespace

eng::RefPtr<Serifu> Serifu::create() { return eng::RefPtr<Serifu>(new Serifu()); }

std::string Serifu::fontFile() {
    return GameLanguage::gameFont();
}

// --- set-up ------------------------------------------------------------------------------------

Serifu* Serifu::initSerifu(eng::Sprite* box) {
    // In a box 300 wide the text wraps at 270 and starts at 15, which leaves 15 free on the right.
    // The label hangs from its top left corner, so further lines grow downwards.
    const eng::Size& size = box->getContentSize();
    _font = LabelAttributedBMFont::create("", fontFile(), size.width * kTextWidthShare, eng::TextAlignment::Left);
    _font->setAnchorPoint(eng::Vec2(0, 1));
    _font->setPosition(kTextLeft, size.height);
    // Lets a line break between any two characters; Japanese text has no spaces to break at.
    _font->setLineBreakWithoutSpace(true);
    _font->setScale(1);
    box->addChild(_font);
    createNextMark(box);
    return this;
}

// In a box 100 high the lines start at heights 100, 78 and 56. _font is not created here, so the
// typewriter methods still need initSerifu().
Serifu* Serifu::initForceSerifu(eng::Sprite* box) {
    const eng::Size& size = box->getContentSize();
    _label1 = createLine(box, eng::Vec2(kTextLeft, size.height));
    _label2 = createLine(box, eng::Vec2(kTextLeft, size.height * 0.8f - 2));
    _label3 = createLine(box, eng::Vec2(kTextLeft, size.height * 0.5f + 6));
    createNextMark(box);
    return this;
}

eng::RefPtr<eng::LabelBMFont> Serifu::createLine(eng::Sprite* box, const eng::Vec2& position) {
    eng::RefPtr<eng::LabelBMFont> line = eng::LabelBMFont::create(
        "", fontFile(), box->getContentSize().width * kTextWidthShare, eng::TextAlignment::Left);
    line->setAnchorPoint(eng::Vec2(0, 1));
    line->setPosition(position);
    line->setLineBreakWithoutSpace(true);
    box->addChild(line);
    return line;
}

// Both set-ups store their mark in the same member, so _nextMark refers to the box set up last.
void Serifu::createNextMark(eng::Sprite* box) {
    const eng::Size& size = box->getContentSize();
    _nextMark = eng::Sprite::createWithSpriteFrameName("nextmark100");
    _nextMark->setPosition(size.width * 0.94f, size.height * 0.3f);
    _nextMark->setVisible(false);
    box->addChild(_nextMark);
}

// --- speech lines ------------------------------------------------------------------------------

void Serifu::dispSerifu1(SerifuDM* serifuDM, Ikemen* ikemen) {
    const eng::ValueMap* record = serifuDM->getSerifuInfo1();
    if (!record) {
        logMissing(forLove("everyday line"));
        return;
    }
    showSpeechLine(*record, ikemen);
}

// A number other than 0 asks for that very record; 0 leaves the choice to getSerifuInfo2().
void Serifu::dispSerifu2(SerifuDM* serifuDM, int no, Ikemen* ikemen) {
    const eng::ValueMap* record = no != 0 ? serifuDM->getSerifuInfo(no) : serifuDM->getSerifuInfo2();
    if (!record) {
        logMissing(no != 0 ? numbered("speech line", no) : forLove("second-set line"));
        return;
    }
    showSpeechLine(*record, ikemen);
}

// Spoken form: the quick pace, with the character's mouth moving.
void Serifu::dispSerifu(SerifuDM* serifuDM, int no, Ikemen* ikemen) {
    showPlainLine(serifuDM->getSerifuInfo(no), no, kTalkingCycle, ikemen);
}

// Narration form: the slow pace and no character, so no mouth is started.
void Serifu::dispSerifu(SerifuDM* serifuDM, int no) {
    showPlainLine(serifuDM->getSerifuInfo(no), no, kNarrationCycle, nullptr);
}

// The text is set first, then each keyword of the record is added, which lays the text out again
// with that word coloured. A record without a "keyword" list is shown plain.
void Serifu::showSpeechLine(const eng::ValueMap& record, Ikemen* ikemen) {
    _font->setString(textOf(record, "word"));
    auto keywords = record.find("keyword");
    if (keywords != record.end()) {
        for (const eng::Value& entry : keywords->second.asValueVector()) {
            const eng::ValueMap& keyword = entry.asValueMap();
            eng::Color3B color{colorComponent(keyword, "color_r"), colorComponent(keyword, "color_g"),
                               colorComponent(keyword, "color_b")};
            _font->addKeyWord(textOf(keyword, "strong_word"), color, 1);
        }
    }
    startWriting(kTalkingCycle, ikemen);
}

// Registers no keywords of its own; words still registered from an earlier line are coloured here
// too.
void Serifu::showPlainLine(const eng::ValueMap* record, int no, unsigned int cycle, Ikemen* ikemen) {
    if (!record) {
        logMissing(numbered("speech line", no));
        return;
    }
    _font->setString(textOf(*record, "word"));
    startWriting(cycle, ikemen);
}

// --- voice lines -------------------------------------------------------------------------------

void Serifu::dispVoice(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name) {
    std::optional<std::string> shown = showVoiceLine(voiceDM->getVoiceIdInfo(no), numbered("voice", no), ikemen, name);
    if (shown) GameSettings::sharedSettings()->setSerifuStr(*shown);
}

void Serifu::dispVoice(VoiceDM* voiceDM, int no, Ikemen* ikemen) { dispVoice(voiceDM, no, ikemen, ""); }

void Serifu::dispVoice1(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name) {
    showVoiceLine(voiceDM->getVoiceType1Info(no), forLove(numbered("voice of type", no)), ikemen, name);
}

void Serifu::dispVoice2(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name) {
    showVoiceLine(voiceDM->getVoiceType2Info(no), forLove(numbered("voice of group", no)), ikemen, name);
}

// Returns the text as shown, or nullopt when there was no record. An empty name leaves the text
// untouched and registers no keyword.
std::optional<std::string> Serifu::showVoiceLine(const eng::ValueMap* record, const std::string& wanted,
                                                 Ikemen* ikemen, const std::string& name) {
    if (!record) {
        logMissing(wanted);
        return std::nullopt;
    }
    std::string text = textOf(*record, "word");
    if (!name.empty()) {
        text = withName(text, name);
        // Registered before the new text is set, so that text is laid out with the name already
        // coloured.
        _font->addKeyWord(name, kNameColor, 1);
    }
    _font->setString(text);
    startWriting(kTalkingCycle, ikemen);
    return text;
}

// May follow setString(), since no frame passes in between and the first reveal step already uses
// this pace.
void Serifu::startWriting(unsigned int cycle, Ikemen* ikemen) {
    _font->setDispCycle(cycle);
    _font->setDispSpeed(kCharactersPerStep);
    if (ikemen) ikemen->startMouth();
}

// --- three-line box ----------------------------------------------------------------------------

void Serifu::dispForceSerifu(SerifuDM* serifuDM, int no, int line) {
    const eng::ValueMap* record = serifuDM->getSerifuInfo(no);
    if (!record) {
        logMissing(numbered("speech line", no));
        return;
    }
    // 1 and 2 pick their labels; every other number goes to the third. These are plain labels, so
    // the text shows at once and isFinish() takes no account of it.
    eng::LabelBMFont* label = line == 1 ? _label1.get() : line == 2 ? _label2.get() : _label3.get();
    label->setString(textOf(*record, "word"));
}

// --- line state --------------------------------------------------------------------------------

bool Serifu::isFinish(Ikemen* ikemen) {
    bool finished = _font->getIsAllCharDisplayed();
    if (finished && ikemen) ikemen->stopMouth();
    return finished;
}

// Only asks; the mouth is left as it is.
bool Serifu::isFinish() { return _font->getIsAllCharDisplayed(); }

// Completes a line still being written. The mouth is not stopped here but by the next isFinish()
// that is given the character.
void Serifu::allSerifuDisp() {
    if (!_font->getIsAllCharDisplayed()) _font->dispAllCharacters();
}

void Serifu::resetSerifu() { _font->hideAllCharacters(); }

// Makes the same call as resetSerifu(), so the line on screen is hidden along with the keywords.
void Serifu::removeAllKeyword() { _font->hideAllCharacters(); }

// The name must match the registered keyword exactly, such as the one passed to dispVoice(). Other
// keywords and the text stay.
void Serifu::removeKeyword(const std::string& name) { _font->removeKeyWord(name); }
