#pragma once

#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "ikemen/LabelAttributedBMFont.h"

class Ikemen;
class SerifuDM;
class VoiceDM;

// Fills a speech box (a sprite the screen made) with the ikemen's lines: either one typewriter
// label that colours keywords and moves the rig's mouth while it writes (initSerifu), or three
// plain lines shown at once (initForceSerifu). The labels and the next mark are children of the
// box. A line whose record the master data lacks is skipped with a log line.
class Serifu : public eng::Object {
public:
    static eng::RefPtr<Serifu> create();

    LabelAttributedBMFont* getFont() const { return _font.get(); }
    void setFont(LabelAttributedBMFont* font) { _font = font; }
    eng::LabelBMFont* getLabel1() const { return _label1.get(); }
    void setLabel1(eng::LabelBMFont* label) { _label1 = label; }
    eng::LabelBMFont* getLabel2() const { return _label2.get(); }
    void setLabel2(eng::LabelBMFont* label) { _label2 = label; }
    eng::LabelBMFont* getLabel3() const { return _label3.get(); }
    void setLabel3(eng::LabelBMFont* label) { _label3 = label; }
    eng::Sprite* getNextMark() const { return _nextMark.get(); }
    void setNextMark(eng::Sprite* mark) { _nextMark = mark; }

    // The typewriter box.
    Serifu* initSerifu(eng::Sprite* box);
    // The three-line box.
    Serifu* initForceSerifu(eng::Sprite* box);

    // A random everyday line of the love band, with its keywords.
    void dispSerifu1(SerifuDM* serifuDM, Ikemen* ikemen);
    // Line `no`, or a random line of the second set when `no` is 0, with its keywords.
    void dispSerifu2(SerifuDM* serifuDM, int no, Ikemen* ikemen);
    // Line `no` without keywords; the mouth moves when a rig is given.
    void dispSerifu(SerifuDM* serifuDM, int no, Ikemen* ikemen);
    // Line `no` without keywords, slowly (one character every 10 frames), no mouth.
    void dispSerifu(SerifuDM* serifuDM, int no);
    // Voice `no`; a non-empty name fills the text's "%s" and is coloured as a keyword. The shown
    // text is kept for sharing (GameSettings::setSerifuStr).
    void dispVoice(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name);
    void dispVoice(VoiceDM* voiceDM, int no, Ikemen* ikemen);
    // A random voice of type `no` for the love band.
    void dispVoice1(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name);
    // A random voice of type group `no` up to the love band.
    void dispVoice2(VoiceDM* voiceDM, int no, Ikemen* ikemen, const std::string& name);
    // Line `no` into Label1 (line 1), Label2 (line 2) or Label3 (any other line), at once.
    void dispForceSerifu(SerifuDM* serifuDM, int no, int line);

    // Whether the line is written out; once it is, the rig's mouth stops.
    bool isFinish(Ikemen* ikemen);
    bool isFinish();
    // Shows a line that is being written whole at once.
    void allSerifuDisp();
    // Both hide the text, stop the typewriter and remove every keyword.
    void resetSerifu();
    void removeAllKeyword();
    void removeKeyword(const std::string& name);

private:
    Serifu() = default;
    static std::string fontFile();
    void createNextMark(eng::Sprite* box);
    eng::RefPtr<eng::LabelBMFont> createLine(eng::Sprite* box, const eng::Vec2& position);
    void showSpeechLine(const eng::ValueMap& record, Ikemen* ikemen);
    void showPlainLine(const eng::ValueMap* record, int no, unsigned int cycle, Ikemen* ikemen);
    // The shown text; nothing (and a log line naming `wanted`) when there is no record.
    std::optional<std::string> showVoiceLine(const eng::ValueMap* record, const std::string& wanted, Ikemen* ikemen,
                                             const std::string& name);
    void startWriting(unsigned int cycle, Ikemen* ikemen);

    eng::RefPtr<LabelAttributedBMFont> _font;
    eng::RefPtr<eng::LabelBMFont> _label1;
    eng::RefPtr<eng::LabelBMFont> _label2;
    eng::RefPtr<eng::LabelBMFont> _label3;
    eng::RefPtr<eng::Sprite> _nextMark;
};
