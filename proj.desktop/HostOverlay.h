#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Renderer;
}
class DesktopHost;

// What the simulated host shows over the game in the window: the banner strip in the bottom 50
// points while the banner is on, and the front prompt as a modal box with buttons (left: close,
// later or cancel; right: review, exit or buy; a single close button for the advertisement) or the
// stand-in video with its progress bar. Drawn with solid rectangles in window points (origin
// bottom left); the caption says in words what the box asks and which keys answer it.
class HostOverlay {
public:
    static constexpr float kBannerHeight = 50;

    explicit HostOverlay(DesktopHost& host) : _host(host) {}

    void draw(eng::Renderer& renderer) const;
    // A press at a window point. true when the overlay takes it: always while a prompt is open
    // (modal), and on the banner. A press on a button answers the prompt; a press anywhere on the
    // video cancels it.
    bool press(const eng::Vec2& windowPoint);
    // The back key: closes an open prompt as its left button would; false when none is open.
    bool back();
    // Enter: answers an open dialog as its right button would (the video ignores it); false when
    // no prompt is open.
    bool confirm();
    // The front prompt in words, "" when none is open.
    std::string caption() const;

    static eng::Rect dialogBox();
    static eng::Rect leftButton();
    static eng::Rect rightButton();
    static eng::Rect closeButton();

private:
    void drawBanner(eng::Renderer& renderer) const;
    void drawDialog(eng::Renderer& renderer) const;
    void drawMovie(eng::Renderer& renderer) const;

    DesktopHost& _host;
};
