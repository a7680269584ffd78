/*
 * Paints one synthetic texture and fills a batch node with sprites whose frames are cut from it.
 * The caller makes the sheet first and hands it to makeBatch. Frame, position and angle depend on
 * the sprite's index alone, so equal counts give equal workloads.
 */
#pragma once

// The sprite workload the render benchmarks share: a 256 × 256 sheet of 32-pixel frames, and a
// batch of rotated sprites spread over the design area, all drawn from it.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace bench {

constexpr int kSheetPixels = 256;
constexpr int kFramePixels = 32;

inline eng::RefPtr<eng::Texture2D> makeSheet() {
    eng::RefPtr<eng::Texture2D> sheet = eng::Texture2D::createEmpty(kSheetPixels, kSheetPixels, "bench_sheet");
    SDL_Surface* s = sheet->getSurface();
    for (int y = 0; y < kSheetPixels; ++y)
        for (int x = 0; x < kSheetPixels; ++x) {
            // Rows advance by the surface's pitch, which may include padding; the step of 4 needs
            // a four-byte pixel format.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y), p[3] = 255;
        }
    return sheet;
}

inline eng::RefPtr<eng::SpriteBatchNode> makeBatch(eng::Texture2D* sheet, int count) {
    eng::RefPtr<eng::SpriteBatchNode> batch = eng::SpriteBatchNode::createWithTexture(sheet, size_t(count));
    int framesPerRow = kSheetPixels / kFramePixels;
    for (int i = 0; i < count; ++i) {
        // Cycles through the 64 cells: sprite 75 gets f = 11, column 3 of row 1, so its rectangle
        // starts at (96, 32).
        int f = i % (framesPerRow * framesPerRow);
        eng::RefPtr<eng::SpriteFrame> frame = eng::SpriteFrame::createWithTexture(
            sheet, eng::Rect(float(f % framesPerRow * kFramePixels), float(f / framesPerRow * kFramePixels),
                             float(kFramePixels), float(kFramePixels)));
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrame(frame);
        // 37 shares no factor with 320, nor 53 with 480, so a position recurs only after 960
        // sprites.
        sprite->setPosition(float((i * 37) % 320), float((i * 53) % 480));
        sprite->setRotation(float(i % 8) * 45.f);
        batch->addChild(sprite);
    }
    return batch;
}

}  // namespace bench
