#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The first screen: the splash picture while the shared sheets and sounds load (the interface
// sheet decoding on a loader thread), then after 3 seconds the title, or on a first start the
// prologue.
class SplashLayer : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static SplashLayer* sharedScene();
    ~SplashLayer() override;

    // Each frame until the interface sheet's frames are installed.
    void installInterfaceSheet(float dt);
    void onTitle(float dt);

private:
    SplashLayer();
    static SplashLayer* s_shared;
};
