/*
 * Turns design points and key codes into SDL events on SDL's own queue, where the event loop reads
 * them.
 */
#include "WindowInput.h"

void WindowInput::mouse(Uint32 type, eng::Vec2 point) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = int(point.x);
        // Design y runs up, SDL's y down: y 200 in the 480-point height becomes 280.
        event.motion.y = int(480 - point.y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = int(point.x);
        event.button.y = int(480 - point.y);
    }
    SDL_PushEvent(&event);
}

void WindowInput::tap(eng::Vec2 point) {
    mouse(SDL_MOUSEBUTTONDOWN, point);
    mouse(SDL_MOUSEBUTTONUP, point);
}

void WindowInput::key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}
