#include "tests/engine/render/RenderTestFixture.h"
#include "engine/render/Sprite.h"

using namespace eng;

// Every triangle of a draw reaches the picture with SDL's software renderer, which pairs the
// triangles of one call into rectangles: a window-sized picture (cut into pieces before SDL
// sees it) and turned pictures (whose triangles make no axis-aligned rectangles).
class SoftwareTriangleTest : public RenderTest {};

TEST_F(SoftwareTriangleTest, LargeAndTurnedPicturesAreDrawnWhole) {
    const Color4B white{255, 255, 255, 255};
    writeSolidPng("field.png", 640, 960, white);
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> field = Sprite::create("field.png");
    field->setPosition(160, 240);
    root->addChild(field);
    auto whole = render(root);
    for (Vec2 p : {Vec2(2, 2), Vec2(318, 2), Vec2(2, 478), Vec2(318, 478), Vec2(250, 400), Vec2(70, 80)})
        EXPECT_COLOR(at(whole, p.x, p.y), white) << p.x << ", " << p.y;

    writeSolidPng("tile.png", 80, 80, white);  // 40 points
    RefPtr<Node> turned = Node::create();
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> tile = Sprite::create("tile.png");
        tile->setPosition(60 + 100 * float(i), 240);
        tile->setRotation(30 + 15 * float(i));
        turned->addChild(tile);
    }
    auto drawn = render(turned);
    // A point near each corner of each tile's square (well inside its turned outline).
    for (int i = 0; i < 3; ++i)
        for (Vec2 d : {Vec2(-8, -8), Vec2(8, -8), Vec2(-8, 8), Vec2(8, 8)})
            EXPECT_COLOR(at(drawn, 60 + 100 * float(i) + d.x, 240 + d.y), white) << i << ": " << d.x << ", " << d.y;
}
