#pragma once

#include <string>

#include "Ex/TouchPriority.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"

// A one-page guidance pop-up: a picture that carries the text ("tutorial%02d_bg.png" with the
// type + 1, "…_bg_ch.png" in Chinese) and one button near its bottom edge that closes it (the
// start button for type 7, the close button otherwise). Types: 0, 1 the hunt's first visit;
// 2, 3, 5, 6, 7 the home screen's steps; 4, 9 the encyclopedia's guidance; 8 a ticket received;
// 10 no video available, which also closes on a tap anywhere.
//
// The layer swallows every touch at priority -138 (its button's menu at -148 comes first). The
// opener puts it into a pop-up container (Popup::wrap) over its screen. Closing tells the screens
// below, in this order: the hunt screen when one is live, else the home screen unless the
// encyclopedia pager is open; then the pager when it is open; then the pop-up (with its
// container) leaves the stage. A close runs once, however it was reached.
class TutorialLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = TouchPriority::kTutorialPopup;
    static constexpr int kMenuTouchPriority = TouchPriority::kTutorialButtons;
    static constexpr int kFirstType = 0;
    static constexpr int kLastType = 10;
    static constexpr int kStartButtonType = 7;
    static constexpr int kTapAnywhereType = 10;

    // A pop-up of the given type; nullptr (and a log line) for a type outside 0 … 10.
    static eng::RefPtr<TutorialLayer> create(int type);
    static TutorialLayer* sharedScene();
    ~TutorialLayer() override;

    int getDialogType() const { return _dialogType; }
    void setDialogType(int type) { _dialogType = type; }
    eng::Sprite* getPicture() const { return _picture.get(); }
    eng::Menu* getMenu() const { return _menu.get(); }

    // The picture's name for a type and language.
    static std::string pictureName(int type, bool chinese);

    void closeTapped(eng::Object* sender);
    void closeTappedDone();

    bool onTouchBegan(eng::Touch* touch) override;

private:
    TutorialLayer();
    void build(int type);
    void notifyScreens();

    static TutorialLayer* s_shared;
    int _dialogType = -1;
    eng::RefPtr<eng::Sprite> _picture;
    eng::RefPtr<eng::Menu> _menu;
    bool _closed = false;
};
