/*
 * Groups sprites that share one texture, checking each child before it reaches the node tree. The
 * shorter addChild overloads fill in the child's own order and tag and pass on to the
 * three-argument one, where the check is made.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    RefPtr<SpriteBatchNode> batch = createWithTexture(texture, capacity);
    // The batch is created even without a texture, so callers get an object and never null.
    if (!texture) batch->setVisible(false);
    return batch;
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    batch->_texture = texture;
    batch->reserveChildren(capacity);
    return batch;
}

SpriteBatchNode::SpriteBatchNode() = default;

bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return false;
    }
    // A sprite without a texture passes the first test and is accepted; otherwise the texture
    // pointers must be equal, so an equal picture in another texture object is refused.
    if (sprite->getTexture() && sprite->getTexture() != _texture.get()) {
        log("SpriteBatchNode: sprite '%s' uses another texture than '%s'", sprite->getShownName().c_str(),
            _texture ? _texture->getName().c_str() : "");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child || !accepts(child)) return;
    Node::addChild(child, zOrder, tag);
}

}  // namespace eng
