#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A parent for sprites of one texture, drawn in one draw call (the renderer merges consecutive
// quads of one texture and blend function). A child that is not a sprite of that texture is
// refused with a log line; an empty sprite (no picture) is accepted and draws nothing.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // A missing picture gives an empty, invisible batch (and the texture cache's log line).
    static RefPtr<SpriteBatchNode> create(const std::string& file, size_t capacity = kDefaultCapacity);
    static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    SpriteBatchNode();

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    bool accepts(Node* child) const;
    void reserveChildren(size_t capacity) { _children.reserve(capacity); }

    RefPtr<Texture2D> _texture;
};

}  // namespace eng
