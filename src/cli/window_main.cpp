// velkan-window: the desktop program velkan hands its window runs to; it
// takes the same command line and plays headless and checks as velkan does.

#include <iostream>
#include <utility>

#include "cli/command_line.h"
#include "platform/desktop/desktop_host.h"

namespace {

std::unique_ptr<velkan::Host> openDesktopWindow(int& argc, char** argv) {
    if (!velkan::DesktopHost::displayAvailable()) {
        std::cerr << "velkan: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                     "to play without a window, add --headless\n";
        return nullptr;
    }
    return std::make_unique<velkan::DesktopHost>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    velkan::CommandLine line;
    if (auto status = velkan::readCommandLine(argc, argv, line)) return *status;
    return velkan::runCommandLine(std::move(line), openDesktopWindow, argc, argv);
}
