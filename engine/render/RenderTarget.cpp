/*
 * Keeps one factory function in a static that setFactory fills and both create calls read, so a
 * platform has to install it before the first picture is asked for.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
RenderTarget::Factory& installedFactory() {
    // Built on first use, so installing during static initialisation works too.
    static RenderTarget::Factory factory;
    return factory;
}
}  // namespace

void RenderTarget::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

RefPtr<RenderTarget> RenderTarget::create() {
    const Size& win = Director::getInstance().getWinSize();
    return create(win.width, win.height);
}

RefPtr<RenderTarget> RenderTarget::create(float width, float height) {
    if (!installedFactory()) {
        log("RenderTarget: no offscreen renderer is installed on this platform");
        return nullptr;
    }
    return installedFactory()(width, height);
}

}  // namespace eng
