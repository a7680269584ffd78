#pragma once

#include "Ex/TouchPriority.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

// The ticket dialog over the hunt screen: it shows the tickets held and asks whether to spend one
// on the secret fishing ground. The go button starts the warp, the cancel button closes; with no
// ticket the go button is grey and inert. While open it takes every touch. Type 1 is the only
// type the game opens.
class DialogLayer : public eng::Layer {
public:
    static constexpr int kTicketDialog = 1;
    static constexpr int kTouchPriority = TouchPriority::kModal;
    static constexpr int kMenuTouchPriority = TouchPriority::kPopupMenu;

    static eng::RefPtr<eng::Scene> scene();
    // A dialog of the type *type points at; nullptr (and a log line) for another type.
    static eng::RefPtr<DialogLayer> create(const int* type);

    int getDialogType() const { return _dialogType; }
    void setDialogType(int type) { _dialogType = type; }
    eng::LabelBMFont* getTicketLbl() const { return _ticketLbl.get(); }
    void setTicketLbl(eng::LabelBMFont* label) { _ticketLbl = label; }
    eng::MenuItemSprite* getGoButton() const { return _goButton.get(); }
    eng::Menu* getMenu() const { return _menu.get(); }

    void yesTapped(eng::Object* sender);
    void closeTapped(eng::Object* sender);
    void closeTappedDone();
    bool onTouchBegan(eng::Touch* touch) override;

private:
    DialogLayer() = default;
    bool init(int type);

    int _dialogType = -1;
    bool _closed = false;
    eng::RefPtr<eng::LabelBMFont> _ticketLbl;
    eng::RefPtr<eng::Sprite> _background;
    eng::RefPtr<eng::Menu> _menu;
    eng::RefPtr<eng::MenuItemSprite> _goButton;
};
