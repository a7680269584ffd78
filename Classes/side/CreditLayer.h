#pragma once

#include "Ex/TouchPriority.h"
#include "engine/scene/Layer.h"

// The staff credits: a modal pop-up over the settings screen that claims every touch; its maker
// button opens the maker's home page, its close button hands back to the settings screen.
class CreditLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = TouchPriority::kModal;
    static constexpr int kMenuPriority = TouchPriority::kPopupMenu;

    static eng::RefPtr<CreditLayer> create();

    void arboltTapped(eng::Object* sender);
    void closeTapped(eng::Object* sender);
    bool onTouchBegan(eng::Touch* touch) override;

private:
    CreditLayer() = default;
    bool init();
    bool _closing = false;
};
