/*
 * Puts up a scene with one touchable picture and swaps it for a second scene when that picture is
 * touched, leaving traces in a static journal that tests read. Launching sets up the director,
 * runs the first scene, notes the launch settings and finally calls the optional hook. Journal and
 * hook are shared by all instances and last for the whole process, so tests must clear them
 * themselves.
 */
#include "ProbeApplication.h"

#include <cstdio>

#include "core/GSUtil.h"
#include "core/UtilCom.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace {

class ProbeSecondLayer : public eng::Layer {
public:
    ProbeSecondLayer() {
        // Asks for key events, so that keyBackClicked can note the back key.
        setKeypadEnabled(true);
        auto mark = eng::Sprite::create("ProbeMark.png");
        mark->setPosition(160, 240);
        addChild(mark);
    }
    void keyBackClicked() override { ProbeApplication::journal().push_back("back on second"); }
};

class ProbeFirstLayer : public eng::Layer {
public:
    ProbeFirstLayer() {
        setTouchEnabled(true);
        _button = eng::Sprite::create("ProbeButton.png");
        _button->setPosition(100, 300);
        addChild(_button);
    }
    bool onTouchBegan(eng::Touch* touch) override {
        // A touch outside the picture is declined and leaves the scene as it is.
        if (!_button->getBoundingBox().containsPoint(touch->getLocation())) return false;
        auto next = eng::Scene::create();
        next->addChild(eng::RefPtr<ProbeSecondLayer>(new ProbeSecondLayer));
        eng::Director::getInstance().replaceScene(next);
        return true;
    }

private:
    eng::RefPtr<eng::Sprite> _button;
};

}  // namespace

// Returned by reference so that callers can both add to the list and empty it.
std::vector<std::string>& ProbeApplication::journal() {
    static std::vector<std::string> entries;
    return entries;
}

std::function<void()>& ProbeApplication::onLaunched() {
    static std::function<void()> hook;
    return hook;
}

bool ProbeApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    // Positions in the layers assume this size: (160, 240) is its centre.
    director.setDesignResolutionSize({320, 480});
    director.setContentScaleFactor(2);
    auto scene = eng::Scene::create();
    scene->addChild(eng::RefPtr<ProbeFirstLayer>(new ProbeFirstLayer));
    director.runWithScene(scene);

    char launch[128];
    // The longest line has 45 characters, well within the buffer. Any language but Chinese is
    // noted as ja.
    std::snprintf(launch, sizeof launch, "launch language=%s amazon=%d random=%d",
                  getCurrentLanguage() == eng::LanguageType::Chinese ? "zh" : "ja", UtilCom::isAmazon() ? 1 : 0,
                  GSUtil::sharedGSUtil()->getRandInt(0, 1000000000));
    journal().push_back(launch);
    // Tested first because calling an empty std::function throws. By now the scene is running and
    // the launch is in the journal.
    if (onLaunched()) onLaunched()();
    return true;
}
