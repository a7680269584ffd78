#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopOptions.h"

namespace eng {
class Application;
}

// Starts the game on a desktop: reads the command line, prepares the folders, the language, the
// random source and the simulated host, then plays in a window or runs a headless script.
// Exit codes: 0 done, 1 the launch or a script step failed, 2 bad arguments.
class DesktopLauncher {
public:
    using ApplicationFactory = std::function<std::unique_ptr<eng::Application>()>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadArguments = 2;

    static int main(int argc, char** argv, const ApplicationFactory& makeApplication);
    // args: the arguments after the program name.
    static int run(const std::vector<std::string>& args, const std::string& executablePath,
                   const ApplicationFactory& makeApplication);
    static int run(const DesktopOptions& options, const ApplicationFactory& makeApplication);

private:
    static int runHeadless(const DesktopOptions& options, const ApplicationFactory& makeApplication);
    static int runWindow(const DesktopOptions& options, const ApplicationFactory& makeApplication);
};
