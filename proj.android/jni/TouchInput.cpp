/*
 * Turns raw finger events into engine touches and hands them to the touch dispatcher.
 * setSurfaceSize must come first, since it sets the scale and offset used to convert positions.
 * began creates the touch that later events look up by finger id.
 */
#include "TouchInput.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

using eng::Director;

void TouchInput::setSurfaceSize(int widthInPixels, int heightInPixels) {
    const eng::Size design = Director::getInstance().getWinSize();
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        eng::log("TouchInput: ignoring surface size %d x %d", widthInPixels, heightInPixels);
        return;
    }
    // The smaller ratio lets the whole design fit. For a 320 x 480 design on 1080 x 1920 the
    // ratios are 3.375 and 4, so the scale is 3.375 and the offset (0, 150). Pixel (540, 960) then
    // maps to (160, 240).
    _scale = std::min(widthInPixels / design.width, heightInPixels / design.height);
    _offset = {(widthInPixels - design.width * _scale) / 2, (heightInPixels - design.height * _scale) / 2};
}

eng::Vec2 TouchInput::toViewPoint(float x, float y) const {
    return (eng::Vec2(x, y) - _offset) / _scale;
}

void TouchInput::began(int id, float x, float y) {
    if (!hasSurfaceSize()) {
        eng::log("TouchInput: touch before the surface size is known, ignored");
        return;
    }
    eng::RefPtr<eng::Touch> touch(new eng::Touch(id, toViewPoint(x, y)));
    _touches[id] = touch;
    Director::getInstance().getTouchDispatcher().touchesBegan({touch.get()});
}

void TouchInput::moved(int id, float x, float y) {
    eng::Touch* touch = find(id);
    if (!touch) return;
    touch->moveTo(toViewPoint(x, y));
    Director::getInstance().getTouchDispatcher().touchesMoved({touch});
}

void TouchInput::ended(int id, float x, float y) {
    // The RefPtr keeps the touch alive through the dispatch, after erase has dropped the map's
    // reference.
    eng::RefPtr<eng::Touch> touch = find(id);
    if (!touch) return;
    touch->moveTo(toViewPoint(x, y));
    _touches.erase(id);
    Director::getInstance().getTouchDispatcher().touchesEnded({touch.get()});
}

void TouchInput::cancelled(int id, float x, float y) {
    eng::RefPtr<eng::Touch> touch = find(id);
    if (!touch) return;
    touch->moveTo(toViewPoint(x, y));
    _touches.erase(id);
    Director::getInstance().getTouchDispatcher().touchesCancelled({touch.get()});
}

eng::Touch* TouchInput::find(int id) const {
    auto it = _touches.find(id);
    return it == _touches.end() ? nullptr : it->second.get();
}
