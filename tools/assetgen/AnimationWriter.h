#pragma once
#include <string>

// Writes frame_eye_N.plist (a blink) and frame_mouth_N.plist (a talking cycle whose first frame
// is the resting mouth) for one expression set.
class AnimationWriter {
public:
    static bool write(const std::string& dir, long long set);
};
