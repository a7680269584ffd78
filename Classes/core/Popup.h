#pragma once

#include <concepts>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/Action.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

// The conventions every pop-up of the game follows, in one place:
// - the container: a window-sized scene-type node at y 50 with the wide layout, else at y 0, so
//   that scaling it turns about the window's centre;
// - the pop-in: the container starts at scale 0.8 and grows to 1.1 in 0.07 s, then settles at
//   1.0 in 0.07 s;
// - the darkening layer: translucent black over the whole window, hidden until a pop-up shows;
// - buttons: a sprite-sheet frame whose pressed image is the same frame tinted grey.
class Popup {
public:
    static constexpr float kWideLayoutY = 50;
    static constexpr float kStartScale = 0.8f;
    static constexpr float kOvershootScale = 1.1f;
    static constexpr float kPopInStepSeconds = 0.07f;
    static constexpr eng::Color3B kPressedTint{166, 166, 166};
    // The container's name, so that a closing pop-up can take its container with it.
    static constexpr const char* kContainerName = "popUpNode";

    // A container holding `popup`, already scaled to 0.8 and running the pop-in. The caller adds
    // it where the pop-up belongs (over its screen, at its z).
    static eng::RefPtr<eng::Scene> wrap(eng::Node* popup);
    // Removes a closing pop-up, and its container with it when the pop-up is all it holds.
    static void remove(eng::Node* popup);
    // The pop-in on its own: scale to 1.1 in 0.07 s, then to 1.0 in 0.07 s.
    static eng::RefPtr<eng::Action> popIn();
    // A hidden, window-sized black layer of the given alpha.
    static eng::RefPtr<eng::LayerColor> createDimLayer(uint8_t alpha);
    // A button showing `frame`, grey while pressed, calling `callback` when tapped.
    static eng::RefPtr<eng::MenuItemSprite> createButton(const std::string& frame, eng::MenuItem::Callback callback);
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static eng::RefPtr<eng::MenuItemSprite> createButton(const std::string& frame, T* target,
                                                         void (Handler::*selector)(eng::Object*)) {
        return createButton(frame, [target, selector](eng::Object* sender) { (target->*selector)(sender); });
    }
    // The frame as a sprite tinted grey (a button's pressed image).
    static eng::RefPtr<eng::Sprite> createPressedImage(const std::string& frame);
};
