/*
 * Writes an expression set's eye and mouth animations as two property lists in the format 2 layout
 * of cocos2d. The set number chooses an art style, the style gives the frame names, and both files
 * go through the same writer. The frames are stored by name only, so they must exist in the
 * character sheet listed under the properties.
 */
#include "AnimationWriter.h"

#include <fstream>
#include <vector>

#include "IkemenArt.h"
#include "PlistWriter.h"

namespace {

bool writeOne(const std::string& dir, const std::string& name, double delay, const std::vector<std::string>& frames) {
    PlistWriter w;
    w.beginDict();
    w.key("animations");
    w.beginDict();
    w.key(name);
    w.beginDict();
    w.keyReal("delayPerUnit", delay);
    w.keyBool("restoreOriginalFrame", false);
    w.keyInteger("loops", 1);
    w.key("frames");
    w.beginArray();
    for (const std::string& f : frames) {
        w.beginDict();
        w.keyString("spriteframe", f);
        // A frame lasts its units times delayPerUnit, so five blink frames at 0.04 make 0.2 s.
        w.keyReal("delayUnits", 1);
        w.endDict();
    }
    w.endArray();
    w.endDict();
    w.endDict();
    w.key("properties");
    w.beginDict();
    w.keyInteger("format", 2);
    w.key("spritesheets");
    w.beginArray();
    w.string("Char_CharSheet.plist");
    w.endArray();
    w.endDict();
    w.endDict();
    std::ofstream out(dir + "/" + name + ".plist", std::ios::binary);
    out << w.finish();
    // A stream that could not be opened or written to converts to false, which reports the
    // failure.
    return static_cast<bool>(out);
}

}  // namespace

bool AnimationWriter::write(const std::string& dir, long long set) {
    int style = IkemenArt::eyeStyle(set);
    std::string n = std::to_string(set);
    // Blink: open, half, closed, half, open in 0.2 s.
    bool eye = writeOne(dir, "frame_eye_" + n, 0.04,
                        {IkemenArt::eyeFrame(style, 2), IkemenArt::eyeFrame(style, 3), IkemenArt::eyeFrame(style, 4),
                         IkemenArt::eyeFrame(style, 3), IkemenArt::eyeFrame(style, 2)});
    // Talking: rest, half open, open, half open in 0.4 s.
    bool mouth = writeOne(dir, "frame_mouth_" + n, 0.1,
                          {IkemenArt::mouthFrame(style, 1), IkemenArt::mouthFrame(style, 2),
                           IkemenArt::mouthFrame(style, 3), IkemenArt::mouthFrame(style, 2)});
    // Both files have been tried by now, so a failed eye file doesn't keep the mouth file from
    // being written.
    return eye && mouth;
}
