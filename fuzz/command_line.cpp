// The desktop program's command line: arguments (separated by NUL bytes in the input) with a
// fixed environment give a run, help or an error with a message, never a fault; a run has a
// scale in its range, a data folder and, headless, either a script or a random player's seconds
// (never both).
#include <map>

#include "CommandLine.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    if (size == 0) args.clear();
    static const std::map<std::string, std::string> variables = {
        {"HOME", "/home/player"}, {"LANG", "ja_JP.UTF-8"}, {"NAMAKO_RESOURCES", "/opt/namako/Resources"}};
    CommandLine::Environment environment = [](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    CommandLine line = CommandLine::parse(args, environment, "/opt/namako/bin/namako");
    switch (line.outcome()) {
        case CommandLine::Outcome::Error:
            if (line.error().empty()) fuzz::fail("command_line", "an error without a message");
            break;
        case CommandLine::Outcome::Help:
            break;
        case CommandLine::Outcome::Run: {
            const DesktopOptions& options = line.options();
            if (!(options.scale >= 0.25f && options.scale <= 8.0f)) fuzz::fail("command_line", "scale out of range");
            if (options.dataDir.empty()) fuzz::fail("command_line", "no data folder");
            bool monkey = options.monkeySeconds.has_value();
            if (options.headless && options.scriptPath.empty() && !monkey)
                fuzz::fail("command_line", "headless without a script or a random player");
            if (monkey && !(options.headless && options.scriptPath.empty() && *options.monkeySeconds > 0))
                fuzz::fail("command_line", "a random player outside a headless run without a script");
            break;
        }
    }
    return 0;
}
