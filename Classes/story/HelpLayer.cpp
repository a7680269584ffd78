/*
 * Builds the how-to-play pages with their buttons and keeps the two in step. A button tap only
 * asks the paged layer to move; the page number and the button layout change when that layer
 * reports a page through scrollLayerScrolledToPageNumber. The constructor lays out the first page
 * itself, and both ways out meet in closeTappedDone.
 */
#include "HelpLayer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/GSUtil.h"
#include "core/Popup.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "ikemen/HomeLayer.h"
#include "story/HelpSubLayer.h"

namespace {
constexpr float kButtonY = 94;
constexpr float kBackButtonX = 112;
constexpr float kNextButtonX = 208;
const eng::Vec2 kCloseButtonPosition(292, 452);
constexpr float kSwipeToChangePage = 15;
constexpr float kFadeSeconds = 0.5f;
constexpr int kBackgroundZ = -100;
constexpr uint8_t kBackgroundDimAlpha = 120;
}  // namespace

HelpLayer* HelpLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> HelpLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<HelpLayer> layer(new HelpLayer());
    scene->addChild(layer);
    return scene;
}

HelpLayer* HelpLayer::sharedScene() { return s_shared; }

HelpLayer::HelpLayer() {
    s_shared = this;
    setKeypadEnabled(true);
    const eng::Size& window = eng::Director::getInstance().getWinSize();

    // The pages lie over the room, darkened as under the other screens' pop-ups, not over black.
    eng::RefPtr<eng::Sprite> room = eng::Sprite::create("GameBack200.png");
    room->setAnchorPoint({0.5f, 1});
    room->setPosition(window.width * 0.5f, window.height);
    addChild(room, kBackgroundZ);
    // The dimming shares the room's z, so it relies on being added second to lie on top. Alpha 120
    // of 255 leaves about 53 percent of the room's brightness.
    addChild(eng::LayerColor::create({0, 0, 0, kBackgroundDimAlpha}), kBackgroundZ);

    std::vector<eng::RefPtr<eng::Layer>> pages;
    for (int index = 0; index < kPageCount; ++index) {
        eng::RefPtr<HelpSubLayer> page = HelpSubLayer::create(index);
        page->setTag(index);
        pages.push_back(page);
    }
    _pagedLayer = PagedScrollLayer::create();
    _pagedLayer->initWithLayers(std::move(pages), 0);
    _pagedLayer->selectPage(0);
    _pagedLayer->setMinimumTouchLengthToChangePage(kSwipeToChangePage);
    _pagedLayer->setShowPagesIndicator(false);
    // The delegate is set only after selectPage(0), so that call cannot report a page to this
    // screen while the buttons, which the report handler uses unchecked, do not exist yet.
    _pagedLayer->setDelegate(this);
    addChild(_pagedLayer);

    _closeButton = eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("btn_close_howto"),
                                               eng::Sprite::createWithSpriteFrameName("btn_close_howto"), this,
                                               &HelpLayer::closeTapped);
    _closeButton->setPosition(kCloseButtonPosition);
    _backButton = Popup::createButton("btn_back_howto", this, &HelpLayer::pageTapped);
    _backButton->setTag(kBackButtonTag);
    _backButton->setPosition(window.width * 0.5f, kButtonY);
    // Page 0 has nothing before it, so the back button starts hidden at the same middle spot as
    // the next button.
    _backButton->setVisible(false);
    _nextButton = Popup::createButton("btn_next_howto", this, &HelpLayer::pageTapped);
    _nextButton->setTag(kNextButtonTag);
    _nextButton->setPosition(window.width * 0.5f, kButtonY);

    _menu = eng::Menu::createWithItems({_closeButton, _backButton, _nextButton});
    _menu->setPosition(getPosition());
    _menu->setContentSize(getContentSize());
    addChild(_menu);
}

HelpLayer::~HelpLayer() {
    // The paged layer is reference counted and holds a pointer back to this screen; clearing it
    // keeps a layer that lives longer from calling a destroyed object.
    if (_pagedLayer) _pagedLayer->setDelegate(nullptr);
    if (s_shared == this) s_shared = nullptr;
}

void HelpLayer::pageTapped(eng::Object* item) {
    auto* button = static_cast<eng::MenuItemSprite*>(item);
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _pagedLayer->scrollOFF();
    const unsigned int last = kPageCount - 1;
    // The target stays within 0 to 3: next on page 3 gives min(4, 3) = 3. Page 0 is tested before
    // subtracting because _page is unsigned and would wrap round to a huge number.
    unsigned int target = button->getTag() == kBackButtonTag ? (_page == 0 ? 0 : _page - 1) : std::min(_page + 1, last);
    _pagedLayer->moveToPage(target);
    // The tapped button stays off until the page report turns it on again, so a quick second tap
    // cannot compute a target from the old _page.
    button->setEnabled(false);
}

void HelpLayer::scrollLayerScrolledToPageNumber(PagedScrollLayer*, unsigned int page) {
    const float middle = eng::Director::getInstance().getWinSize().width * 0.5f;
    _page = page;
    _backButton->setEnabled(true);
    _nextButton->setEnabled(true);
    // On a 320 wide window a lone button stands at 160, and on pages 1 and 2 the pair stands 48 to
    // either side of it, at 112 and 208.
    if (page == 0) {
        _backButton->setVisible(false);
        _nextButton->setVisible(true);
        _nextButton->setPosition(middle, kButtonY);
    } else if (page == kPageCount - 1) {
        _nextButton->setVisible(false);
        _backButton->setVisible(true);
        _backButton->setPosition(middle, kButtonY);
    } else {
        _backButton->setVisible(true);
        _nextButton->setVisible(true);
        _backButton->setPosition(kBackButtonX, kButtonY);
        _nextButton->setPosition(kNextButtonX, kButtonY);
    }
}

void HelpLayer::closeTapped(eng::Object*) { closeTappedDone(); }

void HelpLayer::closeTappedDone() {
    // Disabling the menu does not stop the back key, so this flag is what prevents a second scene
    // change during the fade. It is never cleared, as this screen is on its way out.
    if (_closing) return;
    _closing = true;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _menu->setEnabled(false);
    _pagedLayer->setTouchEnabled(false);
    eng::Director::getInstance().replaceRootScene(eng::TransitionFade::create(kFadeSeconds, HomeLayer::scene()));
}

void HelpLayer::keyBackClicked() { closeTappedDone(); }
