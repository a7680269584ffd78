/*
 * Shows a single how-to-play picture, chosen once when the page is constructed.
 */
#include "HelpSubLayer.h"

#include <string>

#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kPictureY = 264;
}

eng::RefPtr<HelpSubLayer> HelpSubLayer::create(int page) { return eng::RefPtr<HelpSubLayer>(new HelpSubLayer(page)); }

HelpSubLayer::HelpSubLayer(int page) : _page(page) {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    // Pages count from 0 but files from 1, so page 0 asks GameLanguage::named for
    // "page1_howto.png".
    _pictureSpr = eng::Sprite::create(GameLanguage::named("page" + std::to_string(page + 1) + "_howto.png"));
    _pictureSpr->setPosition(window.width * 0.5f, kPictureY);
    addChild(_pictureSpr);
}
