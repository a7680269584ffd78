#pragma once

// How one namako kind is drawn: its colours, the marks on its back, what it wears, its finish,
// body shape, face and size.
struct NamakoLook {
    enum class Pattern { Plain, Spots, Stripes, Eyespots, Blossoms, Stars, Cracks };
    enum class Accessory { None, Crown, Horn, Glasses, Bow, Mustache, Headband, Dumbbell };
    enum class Finish { Matte, Sparkle, Gold, Rainbow, Clear, Phantom };
    enum class Shape { Normal, Round, Square, Long };
    enum class Face { Smile, Sleepy, Hungry };

    unsigned body = 0xa98a6c, belly = 0xe2cdb4, mark = 0x7a5f48;  // 0xRRGGBB
    Pattern pattern = Pattern::Spots;
    Accessory accessory = Accessory::None;
    Finish finish = Finish::Matte;
    Shape shape = Shape::Normal;
    Face face = Face::Smile;
    double size = 1.0;  // of the frame's width
    bool manyFeet = false;
    unsigned seed = 0;  // of the random placement of its marks
};
