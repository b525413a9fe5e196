#pragma once

namespace velkan {

// One copy at a time: an advisory lock on "DaruzAdez2" in the user's runtime
// directory, held until the process ends. False when another copy holds it.
bool takeInstanceLock();

}  // namespace velkan
