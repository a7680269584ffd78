/*
 * Builds a scene node whose size is read once, at construction, from the director's window.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace eng
