#pragma once

namespace velkan {

struct Engine;
struct TextHistory;

// A new game records from the start again, with recording on.
void restartLookback(Engine& engine);

// Each initialisation pass: the colour and page sound a game starts with.
void resetLookbackDefinitions(Engine& engine);

// Where page k before the current one begins in the history, or -1.
int findPageStart(const TextHistory& history, int k);

// Pages back through the history in the text window until a right click:
// 0 when there was no earlier page to show, 1 after the viewer was closed.
int showLookback(Engine& engine);

}  // namespace velkan
