#pragma once

#include "Ex/PagedScrollLayer.h"
#include "Ex/PagedScrollLayerDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

// The how-to-play screen: four pages on a paged layer that the player swipes or steps through
// with a back and a next button; the close button and the back key go to the home screen.
class HelpLayer : public eng::Layer, public PagedScrollLayerDelegate {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kBackButtonTag = 100;
    static constexpr int kNextButtonTag = 101;

    static eng::RefPtr<eng::Scene> scene();
    static HelpLayer* sharedScene();
    ~HelpLayer() override;

    PagedScrollLayer* getPagedLayer() const { return _pagedLayer.get(); }
    eng::MenuItemSprite* getBackButton() const { return _backButton.get(); }
    eng::MenuItemSprite* getNextButton() const { return _nextButton.get(); }
    eng::MenuItemSprite* getCloseButton() const { return _closeButton.get(); }
    eng::Menu* getMenu() const { return _menu.get(); }
    unsigned int getPage() const { return _page; }

    void closeTapped(eng::Object* item);
    // Goes to the home screen once, however often the close is asked for.
    void closeTappedDone();
    void pageTapped(eng::Object* item);
    void scrollLayerScrolledToPageNumber(PagedScrollLayer* layer, unsigned int page) override;
    void keyBackClicked() override;

private:
    HelpLayer();
    static HelpLayer* s_shared;

    eng::RefPtr<PagedScrollLayer> _pagedLayer;
    eng::RefPtr<eng::MenuItemSprite> _closeButton;
    eng::RefPtr<eng::MenuItemSprite> _backButton;
    eng::RefPtr<eng::MenuItemSprite> _nextButton;
    eng::RefPtr<eng::Menu> _menu;
    unsigned int _page = 0;
    bool _closing = false;
};
