#pragma once

namespace velkan {

// SIGTERM, SIGINT and SIGHUP end the run as a confirmed close does. The
// handler only notes the signal: the running script ends at its next element,
// and a host hands it to a wait as a Terminate event. A second signal of the
// same kind ends the process at once.
void catchCloseSignals();
// Readable when a close signal came, so a host blocked in its event loop
// wakes for it; -1 before catchCloseSignals.
int closeSignalWakeFd();
// Whether a close signal came since the last call, for a host's event queue.
bool takeCloseSignal();
// Whether a close signal came since catchCloseSignals; cheap enough for
// every script element.
bool closeSignalReceived();

}  // namespace velkan
