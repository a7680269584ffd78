/*
 * Builds one page from a single picture, picked in the constructor by index and China flag; a
 * later setPage changes the number but not the picture.
 */
#include "HelpSubLayer.h"

#include <string>

#include "GameSettings.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kPictureY = 264;
}

eng::RefPtr<HelpSubLayer> HelpSubLayer::create(int page) { return eng::RefPtr<HelpSubLayer>(new HelpSubLayer(page)); }

HelpSubLayer::HelpSubLayer(int page) : _page(page) {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    const std::string suffix = GameSettings::sharedSettings()->getChinaFlg() ? "_ch" : "";
    // File names count from 1: index 0 gives page1_howto.png, or page1_howto_ch.png with the flag.
    _pictureSpr = eng::Sprite::create("page" + std::to_string(page + 1) + "_howto" + suffix + ".png");
    _pictureSpr->setPosition(window.width * 0.5f, kPictureY);
    addChild(_pictureSpr);
}
