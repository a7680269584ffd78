#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

// Named frames packed onto one texture by shelves, written as PNG plus a format-2 sheet plist.
class SpriteSheet {
public:
    struct Frame {
        std::string name;
        std::unique_ptr<Canvas> picture;
        int x = 0, y = 0;
    };

    void add(const std::string& name, std::unique_ptr<Canvas> picture);
    // Packs and writes <dir>/<base>.png and <dir>/<base>.plist. False when a file cannot be written
    // or the frames do not fit a 2048 × 2048 texture.
    bool write(const std::string& dir, const std::string& base);
    const std::vector<Frame>& frames() const { return frames_; }

private:
    bool pack(int& width, int& height);
    std::vector<Frame> frames_;
};
