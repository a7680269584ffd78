#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopOptions.h"

// Reads the runner's command line. Defaults come from the environment: the per-user data folder
// ($XDG_DATA_HOME/namako, else ~/.local/share/namako), the language (LC_ALL, else LANG, starting
// with "zh" gives Chinese) and the resources (NAMAKO_RESOURCES, else the installed pack
// ../share/namako/Resources next to the executable when it exists, else ../Resources next to it).
class CommandLine {
public:
    enum class Outcome { Run, Help, Error };
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The process environment (unset and empty variables answer nothing).
    static Environment processEnvironment();
    // args: the arguments after the program name.
    static CommandLine parse(const std::vector<std::string>& args, const Environment& environment,
                             const std::string& executablePath);
    static std::string usage();

    Outcome outcome() const { return _outcome; }
    const DesktopOptions& options() const { return _options; }
    const std::string& error() const { return _error; }

private:
    bool applyDefaults(const Environment& environment, const std::string& executablePath);
    bool readOption(const std::string& name, const std::optional<std::string>& value);
    bool checkCombination();
    bool fail(const std::string& message);

    Outcome _outcome = Outcome::Run;
    DesktopOptions _options;
    std::string _error;
};
