#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The title screen: its picture and music; a touch plays the title voice once.
class TitleLayer : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static TitleLayer* sharedScene();
    ~TitleLayer() override;

    bool getTouchFlg() const { return _touchFlg; }
    void setTouchFlg(bool value) { _touchFlg = value; }

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;
    void titleVoice();
    void setup() {}

private:
    TitleLayer();
    static TitleLayer* s_shared;
    bool _touchFlg = false;
};
