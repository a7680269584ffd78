#pragma once

#include "engine/render/Sprite.h"

// A wing of the room's double door ("Door100.png"): the left one mirrored and anchored at the
// window's lower-left corner, the right one at its lower-right corner, each turning a quarter
// turn on its hinge to open. The home screen and the first meeting stand behind the same door.
class DoorWing {
public:
    enum class Side { Left, Right };
    // A wing, already placed, added to `room` at z.
    static eng::RefPtr<eng::Sprite> add(eng::Node* room, Side side, int z);
};
