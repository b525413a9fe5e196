#pragma once

namespace velkan {

struct Engine;

// Waits, the script timer and the settings of cursors, automatic mode and
// automatic clicking.
void commandAbssetcursor(Engine& engine);
void commandAutoclick(Engine& engine);
void commandAutomode(Engine& engine);
void commandAutomodeTime(Engine& engine);
void commandClick(Engine& engine);
void commandClickpos(Engine& engine);
void commandClickvoice(Engine& engine);
void commandDelay(Engine& engine);
void commandGettimer(Engine& engine);
void commandResettimer(Engine& engine);
void commandSetcursor(Engine& engine);
void commandSkipoff(Engine& engine);
void commandSpwait(Engine& engine);
void commandWait(Engine& engine);
void commandWaittimer(Engine& engine);

}  // namespace velkan
