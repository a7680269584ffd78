#pragma once
#include <memory>
#include <string>

#include "Canvas.h"
#include "SpriteSheet.h"

// The ikemen: bust pictures by face base and outfit (eyes and mouth left out, they are sprites),
// the prologue pictures, and the eye and mouth frames of Char_CharSheet.
class IkemenArt {
public:
    // Face base 1, 4 or 6; outfit 1…3.
    static std::unique_ptr<Canvas> face(int base, int outfit);
    // Prologue picture 2 (the plain young man) or 3 (after his change), with his own eyes and mouth.
    static std::unique_ptr<Canvas> prologue(int n);
    // Eye style of an animation set number (1 gentle, 2 smiling, 3 serious, 4 tender).
    static int eyeStyle(long long set);
    // Frame names: "C_%03d_001_%03d" (style, 1…4) for eyes and "C_%03d_002_%03d" for mouths.
    static std::string eyeFrame(int style, int n);
    static std::string mouthFrame(int style, int n);
    static void addFrames(SpriteSheet& sheet);
    // Eye frame (90 × 24 points): n 1 wide open, 2 open, 3 half, 4 closed.
    static std::unique_ptr<Canvas> eyes(int style, int n);
    // Mouth frame (36 × 18 points): n 1 rest, 2 half open, 3 open, 4 soft smile.
    static std::unique_ptr<Canvas> mouth(int style, int n);
    // Draws a small version of the standing ikemen (face included) for other pictures.
    static void drawPortrait(Canvas& c, double cx, double top, double scale);
};
