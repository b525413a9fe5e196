#pragma once

namespace velkan {

struct Engine;

// The life of the process: start-up, initialisation passes and game loops
// until the run ends, then shutDown. Returns the exit status: 1 after a
// reported error, when memory ran out, or when another copy already plays;
// 0 otherwise, a close signal included.
int runProgram(Engine& engine);

// Reads the script and gives the screen and the window the size it asks for.
void loadGameScript(Engine& engine);
// (Re)builds everything from the script and runs the definition block.
void initialisationPass(Engine& engine);
// Puts the game back to its start; "start" is the next thing executed.
void resetGame(Engine& engine);
// The single way out: saves, stops and releases everything.
void shutDown(Engine& engine);

}  // namespace velkan
