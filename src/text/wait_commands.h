/*
 * Declares the script commands for waiting and its settings. All share one signature, the engine
 * and a flag for the definition phase, so a single function pointer type can hold any of them.
 */
#pragma once

namespace velkan {

// A forward declaration is enough for references; code that touches the engine's members needs its
// full definition.
struct Engine;

// Waits, the script timer and the settings of cursors, automatic mode and
// automatic clicking.
void commandAbssetcursor(Engine& engine, bool definitionPhase);
void commandAutoclick(Engine& engine, bool definitionPhase);
void commandAutomode(Engine& engine, bool definitionPhase);
void commandAutomodeTime(Engine& engine, bool definitionPhase);
void commandClick(Engine& engine, bool definitionPhase);
void commandClickpos(Engine& engine, bool definitionPhase);
void commandClickvoice(Engine& engine, bool definitionPhase);
void commandDelay(Engine& engine, bool definitionPhase);
void commandGettimer(Engine& engine, bool definitionPhase);
void commandResettimer(Engine& engine, bool definitionPhase);
void commandSetcursor(Engine& engine, bool definitionPhase);
void commandSkipoff(Engine& engine, bool definitionPhase);
void commandSpwait(Engine& engine, bool definitionPhase);
void commandWait(Engine& engine, bool definitionPhase);
void commandWaittimer(Engine& engine, bool definitionPhase);

}  // namespace velkan
