#pragma once

#include "Ex/MenuItemSpriteEx.h"
#include "Ex/MenuItemSpriteExDelegate.h"
#include "core/SerifuDM.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "ikemen/Ikemen.h"
#include "ikemen/Serifu.h"

namespace eng {
class FiniteTimeAction;
class LabelBMFont;
}  // namespace eng

// The three scripted scenes, each a scene of its own: 1 the prologue (narration, the young man's
// line, his change, the white finale; ends at the title), 2 the first meeting (the door opens,
// three voiced lines driven by taps, the door closes; ends on the hunt screen), 3 the ending
// (narration, the farewell in the three-line box, a zoom into white, the closing picture; the
// first time it ends at the title, later it returns to the screen below). A story is a step
// counter and one step function per story; each step arranges its own next call through an
// action sequence on the screen's nodes, so that every step ends with the screen.
class StoryLayer : public eng::Layer, public MenuItemSpriteExDelegate {
public:
    static eng::RefPtr<eng::Scene> scene(int type);
    static StoryLayer* sharedScene();
    ~StoryLayer() override;

    Ikemen* getIkemenSpr() const { return _ikemenSpr.get(); }
    void setIkemenSpr(Ikemen* ikemen) { _ikemenSpr = ikemen; }
    Serifu* getSerifu() const { return _serifu.get(); }
    void setSerifu(Serifu* serifu) { _serifu = serifu; }
    eng::Sprite* getSerifuSpr() const { return _serifuSpr.get(); }
    void setSerifuSpr(eng::Sprite* sprite) { _serifuSpr = sprite; }
    eng::Sprite* getDoorSprL() const { return _doorSprL.get(); }
    void setDoorSprL(eng::Sprite* sprite) { _doorSprL = sprite; }
    eng::Sprite* getDoorSprR() const { return _doorSprR.get(); }
    void setDoorSprR(eng::Sprite* sprite) { _doorSprR = sprite; }
    int getStoryType() const { return _storyType; }
    void setStoryType(int type) { _storyType = type; }
    int getVoiceSoundID() const { return _voiceSoundID; }
    void setVoiceSoundID(int id) { _voiceSoundID = id; }
    bool getSerifuDoneFlg() const { return _serifuDoneFlg; }
    void setSerifuDoneFlg(bool done) { _serifuDoneFlg = done; }
    bool getTouchFlg() const { return _touchFlg; }
    void setTouchFlg(bool handled) { _touchFlg = handled; }
    int getIkemenBodyType() const { return _ikemenBodyType; }
    void setIkemenBodyType(int type) { _ikemenBodyType = type; }
    bool getVoiceDoneFlg() const { return _voiceDoneFlg; }
    void setVoiceDoneFlg(bool done) { _voiceDoneFlg = done; }
    float getVoiceCountNow() const { return _voiceCountNow; }
    void setVoiceCountNow(float seconds) { _voiceCountNow = seconds; }
    float getVoiceCountFin() const { return _voiceCountFin; }
    void setVoiceCountFin(float seconds) { _voiceCountFin = seconds; }
    int getActionStep() const { return _actionStep; }

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch) override;

    // Music of the entrance: the opening theme (prologue, ending) or the room's (first meeting).
    void playBGM1();
    void playBGM2();

    void dispStory1();
    void dispStory2();
    void dispEnding();
    void storyAction1();
    void storyAction2();
    void endingAction();

    // The skip control: both jump to the final step once, whatever was still pending.
    void skipAllAction1();
    void skipAllActionEnding();

    // The skip item's press tints the skip picture; its release restores the colour.
    void onSelected(eng::MenuItemSprite* item) override;
    void onUnselected(eng::MenuItemSprite* item) override;

    // Every 0.1 s while a line shows: the mouth stops when the voice ends; a completed line
    // leads on (prologue) or waits for a tap with its next mark blinking (first meeting).
    void serifuTick(float dt);

private:
    explicit StoryLayer(int type);
    static StoryLayer* s_shared;

    // The step function of this story.
    void runStep();
    // Runs the next step after the actions, on the node that carries them.
    void thenStep(eng::Node* node, const std::vector<eng::RefPtr<eng::FiniteTimeAction>>& actions);
    void stepAfter(float seconds);
    eng::RefPtr<eng::LabelBMFont> addNarration(const char* japanese, const char* chinese, const eng::Vec2& position,
                                               const eng::Color3B& color);
    // The prologue's narration comes in pairs of paragraphs, one above the other.
    enum class Paragraph { Upper, Lower };
    void fadeInNarration(const char* japanese, const char* chinese, Paragraph paragraph, const eng::Color3B& color,
                         float hold);
    eng::RefPtr<eng::LayerColor> addFadeLayer(eng::Node* parent, const eng::Color4B& color, int z);
    void fadeMusic(float seconds, float volume);
    void buildTextLayer(const eng::Color4B& veil);
    void buildBackground(const char* picture, const eng::Vec2& anchor, const eng::Vec2& position);
    void buildSkipControl();
    void skipTapped(eng::Object* sender);
    // The speech box at the bottom centre of the window, and its controller.
    void buildSpeechBox();
    void buildIkemenLayer();
    void buildDoor();
    void buildDummyNavigationBar();
    void openDoor();
    void closeDoor();
    void changeFigure();
    void showNextFigure();
    void stopCurrentVoice();
    // A line of the first meeting: its voice, the typewriter with the talking mouth, the tick.
    void dispVoicedLine(const char* voice, int number);
    void stopVoice(const char* voice);
    void showForceLine(eng::LabelBMFont* line, int number, float hold);
    void fadeOutLines(float wait);
    // Stops the tick and every pending step sequence; false when the story has already ended.
    bool endStory();
    void stopActionsOf(eng::Node* node);
    void switchToTitle();
    void switchToHunt();

    eng::RefPtr<Ikemen> _ikemenSpr;
    eng::RefPtr<Serifu> _serifu;
    eng::RefPtr<eng::Sprite> _serifuSpr;
    eng::RefPtr<eng::Sprite> _doorSprL;
    eng::RefPtr<eng::Sprite> _doorSprR;
    int _storyType = 1;
    int _voiceSoundID = 0;
    bool _serifuDoneFlg = false;
    bool _touchFlg = false;
    int _ikemenBodyType = 2;
    bool _voiceDoneFlg = false;
    float _voiceCountNow = 0;
    float _voiceCountFin = 0;

    int _actionStep = 0;
    eng::RefPtr<eng::LayerColor> _textLayer;
    eng::RefPtr<eng::LayerColor> _ikemenLayer;
    eng::RefPtr<SerifuDM> _serifuDM;
    eng::RefPtr<eng::Sprite> _skipSpr;
    eng::RefPtr<MenuItemSpriteEx> _skipItem;
    eng::Color3B _skipColor;
    float _dummyBarHeight = 0;
    bool _built = false;
    bool _ended = false;
};
