#pragma once

#include <map>
#include <string>

#include "engine/render/LabelBMFont.h"
#include "ikemen/KeywordData.h"

// Number of characters of a byte string: a byte 0x81–0x9F or 0xE0–0xFC starts a character of
// three bytes, every other byte is a character of its own. Exact for ASCII and three-byte UTF-8.
unsigned int getMuitiByteStringLength(const std::string& text);

// Replaces every occurrence of `from` in `text` (in place) and returns the result. After each
// replacement the search starts again at its position (after the inserted text when `to`
// contains `from`, so that it ends). An empty `from` changes nothing.
std::string replace(std::string& text, const std::string& from, const std::string& to);

// A bitmap-font label that colours registered keywords wherever they occur and writes its text
// out like a typewriter: after every new text all characters are hidden, and every DispCycle-th
// frame of the director the next DispSpeed characters show. Characters are addressed by index
// (newlines have none). Keywords are handled in byte order of their texts; where two cover the
// same character, the later one in that order sets its look.
class LabelAttributedBMFont : public eng::LabelBMFont {
public:
    static eng::RefPtr<LabelAttributedBMFont> create(const std::string& text, const std::string& fontFile);
    static eng::RefPtr<LabelAttributedBMFont> create(const std::string& text, const std::string& fontFile, float width);
    static eng::RefPtr<LabelAttributedBMFont> create(const std::string& text, const std::string& fontFile, float width,
                                                     eng::TextAlignment alignment);
    static eng::RefPtr<LabelAttributedBMFont> create(const std::string& text, const std::string& fontFile, float width,
                                                     eng::TextAlignment alignment, eng::Vec2 imageOffset);

    // How many characters the next reveal step shows.
    unsigned int getDispIndex() const { return _dispIndex; }
    void setDispIndex(unsigned int index) { _dispIndex = index; }
    // A reveal step runs on frames whose number is a multiple of this (0 counts as 1).
    unsigned int getDispCycle() const { return _dispCycle; }
    void setDispCycle(unsigned int cycle) { _dispCycle = cycle; }
    // Characters added by each reveal step.
    unsigned int getDispSpeed() const { return _dispSpeed; }
    void setDispSpeed(unsigned int speed) { _dispSpeed = speed; }
    bool getIsAllCharDisplayed() const { return _isAllCharDisplayed; }
    void setIsAllCharDisplayed(bool displayed) { _isAllCharDisplayed = displayed; }
    // The typewriter is stopped and the text hidden.
    bool getHideFlg() const { return _hideFlg; }
    void setHideFlg(bool hide) { _hideFlg = hide; }

    // Registers (or replaces) a keyword, then lays the text out again: the typewriter restarts
    // with the keyword coloured. A keyword that is a single newline is refused with a log line.
    void addKeyWord(const std::string& keyword, const eng::Color3B& color, float scale);
    void addKeyWord(const std::string& keyword, const eng::Color3B& color, float scale, float orgScale,
                    const eng::Vec2& anchor, const eng::Vec2& hosei, float scaleHosei);
    // Characters already coloured keep their look until the next layout.
    void removeKeyWord(const std::string& keyword);
    // nullptr when the keyword is not registered.
    KeywordData* getKeywordData(const std::string& keyword) const;
    const std::map<std::string, eng::RefPtr<KeywordData>>& getKeywords() const { return _keywords; }

    void updateLabel() override;
    // Finds the occurrences of every keyword in the text (after resetting every character).
    void searchKeywordsIndex();
    // Every character white, scale 1 and hidden; the typewriter back at the start.
    void initKeyWordsVisualInfo();
    // Gives the characters of every occurrence the look of their keyword.
    void updateKeyWordsVisualInfo();

    void dispAllCharacters();
    // Stops the typewriter, hides every character and removes every keyword.
    void hideAllCharacters();

    // The typewriter step.
    void update(float dt) override;

private:
    LabelAttributedBMFont() = default;
    static eng::RefPtr<LabelAttributedBMFont> make(const std::string& text, const std::string& fontFile, float width,
                                                   eng::TextAlignment alignment, eng::Vec2 imageOffset);
    void registerKeyword(const std::string& keyword, eng::RefPtr<KeywordData> data);
    void findOccurrences(const std::string& text, const std::string& keyword, KeywordData& data) const;
    void drawOccurrence(KeywordData& data, KeywordIndex& occurrence);
    void showFirstCharacters(size_t count);

    unsigned int _dispIndex = 0;
    unsigned int _dispCycle = 5;
    unsigned int _dispSpeed = 1;
    bool _isAllCharDisplayed = false;
    bool _hideFlg = false;
    std::map<std::string, eng::RefPtr<KeywordData>> _keywords;
};
