#include "platform/close_signals.h"

#include <signal.h>

#include <initializer_list>

namespace velkan {
namespace {

// A handler may touch nothing but a flag of this type.
volatile sig_atomic_t closeSignalled = 0;

void noteCloseSignal(int) {
    closeSignalled = 1;
}

}  // namespace

void catchCloseSignals() {
    struct sigaction action = {};
    action.sa_handler = noteCloseSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool takeCloseSignal() {
    if (!closeSignalled) return false;
    closeSignalled = 0;
    return true;
}

}  // namespace velkan
