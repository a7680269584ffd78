#pragma once

#include <string>

#include "engine/base/Geometry.h"

// One step of a headless script. Points are window coordinates in design points, origin bottom left.
struct ScriptStep {
    enum class Kind {
        Wait, Frames, Tap, Drag, Press, Move, Release, Cancel, TapNode, Back, Background, Foreground, Host,
        Screenshot, Dump, Clock
    };

    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;    // wait, drag, clock
    int frames = 0;       // frames
    eng::Vec2 from;       // tap, drag, press, move, release, cancel
    eng::Vec2 to;         // drag
    std::string text;     // tapnode: the shown name; host: the event; screenshot, dump: the full path
    std::string argument; // host: the event's argument
};
