#pragma once

#include <string>

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "ikemen/Ikemen.h"
#include "ikemen/Serifu.h"

class VoiceDM;

// The full-screen event in which the ikemen speaks one voice line: the text is written in the
// speech box while the voice plays and his mouth moves, with an expression and outfit chosen for
// the line. The encyclopedia's variants first say a line naming the namako; a newly collected
// voice fades to black and back before its line and ends on the "VoiceGET" banner. When the line
// is complete the screen is kept for sharing; a tap (or, from the voice list, the close button)
// pops the event. Modal: it claims every touch.
class VoiceEventLayer : public eng::Layer {
public:
    // Every voice of the collection has an id below this.
    static constexpr int kVoiceCount = 42;

    static eng::RefPtr<eng::Scene> scene();
    // The voice list's replay of voice `id`: share and close buttons from the start.
    static eng::RefPtr<eng::Scene> scene(int id);
    // Voice `id`; `newWord` marks a voice just collected (the affection panel's level-up).
    static eng::RefPtr<eng::Scene> scene(int id, bool newWord);
    // The encyclopedia's replay: a line of voice type `voicetype` naming the namako, then voice `id`.
    static eng::RefPtr<eng::Scene> scene(int voicetype, int id, const std::string& name);
    // The encyclopedia's newly collected voice; `comp` is the completion rate after collecting it.
    static eng::RefPtr<eng::Scene> scene(int voicetype, int id, const std::string& name, int comp);
    // The event last built, nullptr once it is gone.
    static VoiceEventLayer* sharedScene();
    ~VoiceEventLayer() override;

    Ikemen* getIkemenSpr() const { return _ikemenSpr.get(); }
    void setIkemenSpr(Ikemen* ikemen) { _ikemenSpr = ikemen; }
    eng::Sprite* getSerifuSpr() const { return _serifuSpr.get(); }
    void setSerifuSpr(eng::Sprite* sprite) { _serifuSpr = sprite; }
    Serifu* getSerifu() const { return _serifu.get(); }
    void setSerifu(Serifu* serifu) { _serifu = serifu; }
    int getSerifuNo1() const { return _serifuNo1; }
    void setSerifuNo1(int value) { _serifuNo1 = value; }
    int getSerifuNo2() const { return _serifuNo2; }
    void setSerifuNo2(int value) { _serifuNo2 = value; }
    int getSerifuWkNo2() const { return _serifuWkNo2; }
    void setSerifuWkNo2(int value) { _serifuWkNo2 = value; }
    bool getSerifuNo2Flg() const { return _serifuNo2Flg; }
    void setSerifuNo2Flg(bool value) { _serifuNo2Flg = value; }
    const std::string& getKeyword() const { return _keyword; }
    void setKeyword(const std::string& value) { _keyword = value; }
    int getNewWordNo() const { return _newWordNo; }
    void setNewWordNo(int value) { _newWordNo = value; }
    bool getNewWordFlg() const { return _newWordFlg; }
    void setNewWordFlg(bool value) { _newWordFlg = value; }
    int getVoiceCompVal() const { return _voiceCompVal; }
    void setVoiceCompVal(int value) { _voiceCompVal = value; }
    bool getVoiceEventDoneFlg() const { return _voiceEventDoneFlg; }
    void setVoiceEventDoneFlg(bool value) { _voiceEventDoneFlg = value; }
    bool getTouchFlg() const { return _touchFlg; }
    void setTouchFlg(bool value) { _touchFlg = value; }
    bool getVoiceDoneFlg() const { return _voiceDoneFlg; }
    void setVoiceDoneFlg(bool value) { _voiceDoneFlg = value; }
    float getVoiceCountNow() const { return _voiceCountNow; }
    void setVoiceCountNow(float value) { _voiceCountNow = value; }
    float getVoiceCountFin() const { return _voiceCountFin; }
    void setVoiceCountFin(float value) { _voiceCountFin = value; }

    // The next line: the namako line first, then the voice line.
    void dispSerifu();
    // Expression and outfit for the voice line.
    void changeFace();
    void serifuDoneTick(float dt);
    void serifuVoiceDoneTick(float dt);
    // The "VoiceGET" banner with hearts.
    void dispNewWord();
    void voiceEventDone();
    void tweetTapped(eng::Object* item);
    void tweetAction();
    // `item` is nullptr when closing by a tap on the screen.
    void closeTapped(eng::Object* item);

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch) override;

    // The share text: the template's first "%s" replaced by the line (nothing else in either is
    // interpreted), the store label with the link made from the package identifier, the hashtags.
    static std::string shareText(const std::string& templateText, const std::string& line, bool amazon,
                                 const std::string& packageName, bool chinese);

private:
    VoiceEventLayer();
    static eng::RefPtr<eng::Scene> wrap(VoiceEventLayer* layer);
    // An event that starts with the voice line.
    static eng::RefPtr<VoiceEventLayer> voiceLine(int id, bool newWord, bool fromVoiceList);

    void changeReplayFace();
    void showRecordFace(int base, int body, const eng::ValueMap& record);
    void setBody(int base, int body);
    void endOfEvent();
    void blinkNextMark();
    void stopNextMark();
    void fadeToVoiceLine();
    bool endingDue() const;
    // The voice ids 0 … 41 in the collection file, as a whole percentage.
    static int collectionRate();
    void startVoiceLine();

    static VoiceEventLayer* s_shared;

    eng::RefPtr<Ikemen> _ikemenSpr;
    eng::RefPtr<eng::Sprite> _serifuSpr;
    eng::RefPtr<Serifu> _serifu;
    int _serifuNo1 = -1;
    int _serifuNo2 = -1;
    int _serifuWkNo2 = -1;
    bool _serifuNo2Flg = false;
    std::string _keyword;
    int _newWordNo = -1;
    bool _newWordFlg = false;
    int _voiceCompVal = 0;
    bool _voiceEventDoneFlg = false;
    bool _touchFlg = true;
    bool _voiceDoneFlg = false;
    float _voiceCountNow = 0;
    float _voiceCountFin = 0;

    eng::RefPtr<eng::Sprite> _backSpr;
    eng::RefPtr<eng::Menu> _buttonMenu;
    eng::RefPtr<eng::MenuItemSprite> _tweetButton;
    eng::RefPtr<eng::MenuItemSprite> _closeButton;
    eng::RefPtr<eng::LayerColor> _ikemenLayer;
    eng::RefPtr<VoiceDM> _voiceDM;
    // Opened by the voice list's replay: close button from the start, a fresh picture per share.
    bool _fromVoiceList = false;
    // The voice line's text is complete and its end has been handled.
    bool _lineEnded = false;
    // A screenshot of this event's line has been written.
    bool _shotTaken = false;
    // Closing has begun: later taps and buttons do nothing.
    bool _closing = false;
};
