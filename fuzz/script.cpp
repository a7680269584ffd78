// The desktop program's script parser: any text gives steps or the first bad line, never a
// fault; the steps it gives carry finite numbers, lines in order and resolved file paths.
#include <cmath>

#include "FuzzSupport.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script = Script::parse(std::string(reinterpret_cast<const char*>(data), size), "/tmp/namako-fuzz-script");
    if (!script.ok()) {
        if (script.error().rfind("line ", 0) != 0)
            fuzz::fail("script", "error without its line: " + script.error());
        return 0;
    }
    int previousLine = 0;
    for (const ScriptStep& step : script.steps()) {
        if (step.line <= previousLine) fuzz::fail("script", "steps out of line order");
        previousLine = step.line;
        for (float number : {step.seconds, step.from.x, step.from.y, step.to.x, step.to.y})
            if (!std::isfinite(number)) fuzz::fail("script", "a step with a number that is not finite");
        if (step.seconds < 0 || step.frames < 0) fuzz::fail("script", "a step with a negative time");
        bool writesFile = step.kind == ScriptStep::Kind::Screenshot || step.kind == ScriptStep::Kind::Dump;
        if (writesFile && (step.text.empty() || step.text[0] != '/'))
            fuzz::fail("script", "an output path that is not absolute: " + step.text);
    }
    return 0;
}
