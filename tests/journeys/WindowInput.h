#pragma once

#include <SDL2/SDL.h>

#include "engine/base/Geometry.h"

// Input for a journey played in the window: SDL events pushed as the player's mouse and keys
// would make them. The window is at scale 1, one pixel a design point, origin top left.
class WindowInput {
public:
    static void mouse(Uint32 type, eng::Vec2 point);
    // Down and up at the same point.
    static void tap(eng::Vec2 point);
    static void key(SDL_Keycode key);
};
