/*
 * Declares a layer that builds all its parts in the private constructor, so scene() is the way to
 * get one. sharedScene() gives the screen built last, or null once that one is destroyed. The
 * credits use it to reach creditCloseTapped().
 */
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class LayerColor;
class Menu;
class MenuItemToggle;
class Sprite;
}  // namespace eng
class MenuEx;
class NavigationBar;

// The settings tab: a scrolling list with the ikemen's profile, the notification, music and
// effect switches, the maker's other applications, the version and the credits.
class SettingLayer : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> scene();
    static SettingLayer* sharedScene();
    ~SettingLayer() override;

    void homeTapped(eng::Object* sender);
    void huntTapped(eng::Object* sender);
    void voiceTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    void profileTapped(eng::Object* sender);
    void pushTapped(eng::Object* toggle);
    void bgmTapped(eng::Object* toggle);
    void seTapped(eng::Object* toggle);
    void recommendTapped(eng::Object* sender);
    void creditTapped(eng::Object* sender);
    // The second half of creditTapped(), which adds the pop-up after the menus are off and the
    // cover is shown.
    void creditTappedDone();
    void creditCloseTapped();
    void keyBackClicked() override;

    eng::Menu* getListMenu() const;
    NavigationBar* getNaviMenu() const { return _naviMenu; }

private:
    SettingLayer();
    void buildList(float titleHeight);
    eng::Sprite* addRowPicture(const char* frame, float above, float gap);
    eng::RefPtr<eng::MenuItemToggle> makeSwitch(bool on, void (SettingLayer::*handler)(eng::Object*));
    void addRowLabel(eng::Node* row, const char* text, float y);
    void buildNavigation();
    void tapAndSwitch(eng::RefPtr<eng::Scene> next);

    static SettingLayer* s_shared;
    // These plain pointers own nothing: the nodes are held by the scene tree under this layer.
    // They are set while the constructor runs, and _container must be set before addRowPicture()
    // is called.
    eng::Layer* _container = nullptr;
    MenuEx* _listMenu = nullptr;
    NavigationBar* _naviMenu = nullptr;
    eng::LayerColor* _darkLayer = nullptr;
};
