#pragma once

namespace velkan {

// SIGTERM, SIGINT and SIGHUP end the run as a confirmed close does. The
// handler only notes the signal, which the host hands to the core as a
// Terminate event; a second signal of the same kind ends the process at once.
void catchCloseSignals();
// Readable when a close signal came, so a host blocked in its event loop
// wakes for it; -1 before catchCloseSignals.
int closeSignalWakeFd();
// Whether a close signal came since the last call.
bool takeCloseSignal();

}  // namespace velkan
