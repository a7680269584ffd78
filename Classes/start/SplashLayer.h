#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The first screen: the splash picture while the shared sheets and sounds load (the interface
// sheet decoding on a loader thread), then after 3 seconds the title, or on a first start the
// prologue.
class SplashLayer : public eng::Layer {
public:
    static constexpr float kPreloadDelay = 0.1f;

    static eng::RefPtr<eng::Scene> scene();
    static SplashLayer* sharedScene();
    ~SplashLayer() override;

    // Each frame until the interface sheet's frames (and those of the sheets preloadScreens
    // started) are installed.
    void installInterfaceSheet(float dt);
    // A few frames in, so that the splash's first frame is not held up: the pictures and sheets
    // of the later screens start decoding on loader threads (GSUtil::preloadScreenPictures).
    void preloadScreens(float dt);
    void onTitle(float dt);

private:
    SplashLayer();
    static SplashLayer* s_shared;
};
