/*
 * Hands the desktop launcher a factory that makes the game's AppDelegate.
 */
#include <memory>

#include "DesktopLauncher.h"
#include "start/AppDelegate.h"

int main(int argc, char** argv) {
    return DesktopLauncher::main(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
