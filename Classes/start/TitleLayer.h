#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The title screen: its picture and music; a touch plays the title voice once and leads on (to
// the first meeting before the tutorial is done); left untouched for 15 seconds it plays the
// prologue again.
class TitleLayer : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static TitleLayer* sharedScene();
    ~TitleLayer() override;

    bool getTouchFlg() const { return _touchFlg; }
    void setTouchFlg(bool value) { _touchFlg = value; }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;
    void titleVoice();
    void openingPlay();
    void setup() {}

private:
    TitleLayer();
    void switchTo(eng::RefPtr<eng::Scene> next);
    static TitleLayer* s_shared;
    bool _touchFlg = false;
};
