/*
 * Draws bitmap font text that appears character by character, with chosen keywords in their own
 * colour and scale. Each registered keyword triggers updateLabel, which lays the text out, finds
 * the keyword occurrences as character indexes and styles the sprites at those indexes. The layout
 * leaves the characters hidden, and the scheduled update then reveals them from the first on.
 * Layout and typewriter share _dispIndex, so a new layout starts the typing again.
 */
#include "LabelAttributedBMFont.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

bool startsThreeByteCharacter(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

// Counts characters by stepping from one first byte to the next, so the text must start at a
// character boundary. An "a" followed by a three-byte kana is 4 bytes but 2 characters. A
// character cut off at the end still counts as one.
unsigned int getMuitiByteStringLength(const std::string& text) {
    unsigned int characters = 0;
    size_t position = 0;
    while (position < text.size()) {
        position += startsThreeByteCharacter(static_cast<unsigned char>(text[position])) ? 3 : 1;
        ++characters;
    }
    return characters;
}

// Changes the caller's string in place and also returns a copy. With "ab" replaced by "a", "abb"
// becomes "ab" and then "a"; with "ab" replaced by "abc", the search skips 3 bytes and "ab" ends
// as "abc".
std::string replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search goes on at the replacement itself, so text that the replacement forms with what
    // follows is replaced too; a `to` that holds `from` would match there for ever, so then it
    // goes on after the inserted text.
    size_t skip = to.find(from) == std::string::npos ? 0 : to.size();
    size_t position = text.find(from);
    while (position != std::string::npos) {
        text.replace(position, from.size(), to);
        position = text.find(from, position + skip);
    }
    return text;
}

// --- creation ----------------------------------------------------------------------------------

eng::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::create(const std::string& text, const std::string& fontFile) {
    // The overloads differ only in what they fill in: width 0, left alignment and a zero image
    // offset.
    return make(text, fontFile, 0, eng::TextAlignment::Left, eng::Vec2());
}

eng::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::create(const std::string& text, const std::string& fontFile,
                                                                 float width) {
    return make(text, fontFile, width, eng::TextAlignment::Left, eng::Vec2());
}

eng::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::create(const std::string& text, const std::string& fontFile,
                                                                 float width, eng::TextAlignment alignment) {
    return make(text, fontFile, width, alignment, eng::Vec2());
}

eng::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::create(const std::string& text, const std::string& fontFile,
                                                                 float width, eng::TextAlignment alignment,
                                                                 eng::Vec2 imageOffset) {
    return make(text, fontFile, width, alignment, imageOffset);
}

eng::RefPtr<LabelAttributedBMFont> LabelAttributedBMFont::make(const std::string& text, const std::string& fontFile,
                                                               float width, eng::TextAlignment alignment,
                                                               eng::Vec2 imageOffset) {
    eng::RefPtr<LabelAttributedBMFont> label(new LabelAttributedBMFont());
    label->initWithString(text, fontFile, width, alignment, imageOffset);
    // Scheduled once the label is held: the scheduler keeps it until its clean-up.
    label->scheduleUpdate();
    return label;
}

// --- keywords ----------------------------------------------------------------------------------

void LabelAttributedBMFont::addKeyWord(const std::string& keyword, const eng::Color3B& color, float scale) {
    // The same scale is passed as drawn and laid-out scale, so drawOccurrence leaves the
    // characters where the layout put them.
    addKeyWord(keyword, color, scale, scale, eng::Vec2(0.5f, 0.5f), eng::Vec2(), 1);
}

void LabelAttributedBMFont::addKeyWord(const std::string& keyword, const eng::Color3B& color, float scale,
                                       float orgScale, const eng::Vec2& anchor, const eng::Vec2& hosei,
                                       float scaleHosei) {
    // The search runs on text without newlines, so this keyword could never be found.
    if (keyword == "\n") {
        eng::log("LabelAttributedBMFont addKeyWord() keyword is newline character!!!");
        return;
    }
    eng::RefPtr<KeywordData> data = KeywordData::create();
    data->setFontColor(color);
    data->setFontScale(scale);
    data->setFontOrgScale(orgScale);
    data->setFontAnchor(anchor);
    data->setFontHosei(hosei);
    data->setFontScaleHosei(scaleHosei);
    registerKeyword(keyword, data);
}

void LabelAttributedBMFont::registerKeyword(const std::string& keyword, eng::RefPtr<KeywordData> data) {
    // A keyword registered again replaces its earlier style.
    _keywords[keyword] = std::move(data);
    // Lays everything out again, which also restarts the typewriter; keywords are best added
    // before the text starts to appear.
    updateLabel();
}

// Does not lay out again: characters already styled keep their look until the next updateLabel.
void LabelAttributedBMFont::removeKeyWord(const std::string& keyword) { _keywords.erase(keyword); }

// Returns nullptr for an unknown keyword. The label keeps ownership, so the pointer may dangle
// once the keyword is replaced, removed or cleared by hideAllCharacters.
KeywordData* LabelAttributedBMFont::getKeywordData(const std::string& keyword) const {
    auto found = _keywords.find(keyword);
    return found == _keywords.end() ? nullptr : found->second.get();
}

// --- layout ------------------------------------------------------------------------------------

void LabelAttributedBMFont::updateLabel() {
    _dispIndex = 0;
    _hideFlg = false;
    // The order matters: the base layout comes first, then the search, which also resets every
    // sprite to the plain look, and last the keyword styles, which that reset would wipe out.
    LabelBMFont::updateLabel();
    searchKeywordsIndex();
    updateKeyWordsVisualInfo();
}

void LabelAttributedBMFont::searchKeywordsIndex() {
    // A copy, because replace edits its argument and the label's own text must keep its line
    // breaks.
    std::string text = getString();
    // Without newlines, character positions in the text equal character indexes.
    replace(text, "\n", "");
    initKeyWordsVisualInfo();
    for (auto& [keyword, data] : _keywords) findOccurrences(text, keyword, *data);
}

void LabelAttributedBMFont::findOccurrences(const std::string& text, const std::string& keyword,
                                            KeywordData& data) const {
    // Drops the ranges and sprites of the previous text.
    data.clearKeyWordIndexes();
    // An empty keyword would match everywhere without advancing.
    if (keyword.empty()) return;
    unsigned int length = getMuitiByteStringLength(keyword);
    size_t position = text.find(keyword);
    while (position != std::string::npos) {
        // The byte position becomes a character index by counting what stands before it. After
        // "ab" and one three-byte kana, a match at byte 5 starts at character 3; a keyword of one
        // character then covers 3 up to 4.
        unsigned int start = getMuitiByteStringLength(text.substr(0, position));
        data.addKeyWordIndex(KeywordIndex::create(start, start + length));
        // Goes on behind the match, so occurrences do not overlap: "aa" is found once in "aaa".
        position = text.find(keyword, position + keyword.size());
    }
}

void LabelAttributedBMFont::initKeyWordsVisualInfo() {
    _dispIndex = 0;
    for (const auto& child : getChildren()) {
        // Clears the colour and scale left by keywords that no longer cover this character.
        child->setColor(eng::Color3B::white());
        child->setScale(1);
        child->setVisible(false);
    }
    _isAllCharDisplayed = false;
}

void LabelAttributedBMFont::updateKeyWordsVisualInfo() {
    for (auto& [keyword, data] : _keywords)
        for (const auto& occurrence : data->getKeyWordIndexes()) drawOccurrence(*data, *occurrence);
}

void LabelAttributedBMFont::drawOccurrence(KeywordData& data, KeywordIndex& occurrence) {
    // Zero when the keyword is drawn at the scale it was laid out for; the position is then left
    // alone.
    float scaleChange = std::fabs(data.getFontScale() - data.getFontOrgScale());
    for (unsigned int index = occurrence.getStartIndex(); index < occurrence.getEndIndex(); ++index) {
        eng::Sprite* character = getCharacterSprite(index);
        // An index without a sprite is skipped, and the rest of the keyword is still styled.
        if (!character) continue;
        character->setScale(data.getFontScale());
        character->setColor(data.getFontColor());
        if (scaleChange != 0) {
            eng::Vec2 laidOut = character->getPosition();
            character->setPosition(
                laidOut.x * data.getFontScale() * scaleChange * data.getFontScaleHosei() + data.getFontHosei().x,
                laidOut.y + data.getFontHosei().y);
        }
        occurrence.addKeyWordSprite(character);
    }
}

// --- typewriter --------------------------------------------------------------------------------

void LabelAttributedBMFont::dispAllCharacters() {
    // Puts the typewriter at its end, so later updates do not start again from a smaller count.
    _dispIndex = static_cast<unsigned int>(getCharacterCount());
    showFirstCharacters(getCharacterCount());
    _isAllCharDisplayed = true;
}

void LabelAttributedBMFont::hideAllCharacters() {
    // Keeps update from revealing the characters again; updateLabel lifts it.
    _hideFlg = true;
    for (const auto& child : getChildren()) child->setVisible(false);
    // The styles are gone for good: keywords have to be added again for the next text.
    _keywords.clear();
}

// Only shows characters and never hides one, so a smaller count than before changes nothing. A
// count beyond the children is cut to their number.
void LabelAttributedBMFont::showFirstCharacters(size_t count) {
    const auto& characters = getChildren();
    for (size_t i = 0; i < count && i < characters.size(); ++i) characters[i]->setVisible(true);
}

void LabelAttributedBMFont::update(float) {
    if (_hideFlg) return;
    // A cycle of 0 counts as 1, since the remainder below cannot be taken by zero.
    unsigned int cycle = std::max(1u, _dispCycle);
    // With a cycle of 3, only frames whose total number divides by 3 advance the text.
    if (eng::Director::getInstance().getTotalFrames() % cycle != 0) return;
    auto characters = static_cast<unsigned int>(getCharacterCount());
    // Shows first and advances afterwards. With 3 characters and speed 1, the due frames show 0,
    // 1, 2 and 3 characters, and the fourth of them reports the text as complete.
    if (_dispIndex <= characters) showFirstCharacters(_dispIndex);
    _dispIndex += _dispSpeed;
    if (_dispIndex > characters) {
        _isAllCharDisplayed = true;
        // Held at the character count, so the index does not keep growing while the label stays on
        // screen.
        _dispIndex = characters;
    }
}
