#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class Menu;
}

// The ikemen's profile, pushed over the settings screen: a tap anywhere makes him say his name,
// at most once a second. Its navigation bar leads to the other tabs.
class ProfLayer : public eng::Layer {
public:
    static constexpr float kVoiceInterval = 1.0f;

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<ProfLayer> create();
    static ProfLayer* sharedScene();
    ~ProfLayer() override;

    bool getTouchFlg() const { return _touchFlg; }
    void setTouchFlg(bool value) { _touchFlg = value; }

    void homeTapped(eng::Object* sender);
    void huntTapped(eng::Object* sender);
    void voiceTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    void closeTapped(eng::Object* sender);
    void voicePlayTapped();
    void voiceplayDone();
    bool onTouchBegan(eng::Touch* touch) override;

private:
    ProfLayer();
    bool init();
    void buildNavigation();
    void leaveTo(eng::RefPtr<eng::Scene> (*makeScene)(), bool fade, bool countsAsTab);

    static ProfLayer* s_shared;
    bool _touchFlg = true;
    bool _leaving = false;
};
