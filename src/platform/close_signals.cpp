/*
 * Turns three signals into two flags and a byte in a pipe. takeCloseSignal clears signalForQueue
 * and empties the pipe, while signalReceived stays set until catchCloseSignals runs again.
 */
#include "platform/close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>

namespace velkan {
namespace {

// A handler may touch nothing but lock-free atomics, and write().
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> signalForQueue{false};
std::atomic<bool> signalReceived{false};
int wakePipe[2] = {-1, -1};

void noteCloseSignal(int) {
    signalReceived.store(true, std::memory_order_relaxed);
    signalForQueue.store(true, std::memory_order_relaxed);
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
}

}  // namespace

void catchCloseSignals() {
    // Non-blocking, so a full pipe cannot hang the handler and the emptying loop stops when
    // nothing is left.
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = -1;
    signalReceived = signalForQueue = false;
    struct sigaction action = {};
    action.sa_handler = noteCloseSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int closeSignalWakeFd() {
    return wakePipe[0];
}

bool takeCloseSignal() {
    // The pipe is emptied before the flag is taken. In the other order, a signal arriving in
    // between would lose its byte while its flag stayed set, and the host would not wake for it.
    if (wakePipe[0] >= 0) {
        char bytes[16];
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
    }
    return signalForQueue.exchange(false);
}

bool closeSignalReceived() {
    return signalReceived.load(std::memory_order_relaxed);
}

}  // namespace velkan
