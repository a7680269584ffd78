/*
 * Hands the command line to the desktop launcher with a factory for the AppDelegate.
 */
#include <memory>

#include "AppDelegate.h"
#include "DesktopLauncher.h"

int main(int argc, char** argv) {
    return DesktopLauncher::main(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
