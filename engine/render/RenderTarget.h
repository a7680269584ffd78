#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class Node;

enum class ImageFormat { JPEG, PNG };

// An offscreen picture that node trees are drawn into, then saved as JPEG or PNG or read back
// pixel by pixel; pixel coordinates have their origin at the bottom left, like window points.
// A platform installs how targets are made (setFactory); without one, create answers nullptr
// and logs why, and the caller skips what needed the picture.
class RenderTarget : public Object {
public:
    using Factory = std::function<RefPtr<RenderTarget>(float width, float height)>;
    static void setFactory(Factory factory);

    // Window-sized (design size × content scale factor pixels).
    static RefPtr<RenderTarget> create();
    // Size in points; the picture has points × content scale factor pixels.
    static RefPtr<RenderTarget> create(float width, float height);

    virtual void begin() = 0;
    virtual void beginWithClear(const Color4B& color) = 0;
    // Draws a node with its own position, scale and rotation, as if its parent were the window.
    virtual void visit(Node* node) = 0;
    virtual void end() = 0;
    // begin (cleared to opaque black), the director's running scene, end.
    virtual void drawRunningScene() = 0;
    virtual void clear(const Color4B& color) = 0;

    // Into the writable directory; false and a log line on failure.
    virtual bool saveToFile(const std::string& fileName, ImageFormat format) = 0;
    virtual bool saveToFileAtPath(const std::string& path, ImageFormat format) = 0;

    virtual Color4B getPixel(int x, int y) const = 0;
    // Pixels of a rectangle (clipped to the picture), bottom row first.
    virtual std::vector<Color4B> readPixels(int x, int y, int width, int height) const = 0;
};

}  // namespace eng
