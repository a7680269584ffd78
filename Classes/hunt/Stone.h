#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

// One stone of a hunting field: a record that makes its sprite (frame "stone1" … "stone4" at
// 0.6) at a random spot of the field where it overlaps none of the batch's sprites, if such a
// spot turns up within 101 redraws (else the last spot drawn). Once placed, the sprite alone,
// owned by its batch, stands for the stone.
class Stone : public eng::Object {
public:
    static constexpr float kScale = 0.6f;
    static constexpr int kMaxRedraws = 101;

    static eng::RefPtr<Stone> create();

    virtual eng::Sprite* getStoneSpr() const { return _stoneSpr.get(); }
    virtual void setStoneSpr(eng::Sprite* sprite) { _stoneSpr = sprite; }

    // Places the stone in `batch` at opacity 0 (the caller fades it in).
    Stone* initStone(eng::SpriteBatchNode* batch);

    // A node's drawn rectangle in its parent: its position less half its drawn size.
    static eng::Rect drawnRect(const eng::Node* node);

private:
    Stone() = default;
    void drawPosition();

    eng::RefPtr<eng::Sprite> _stoneSpr;
};
