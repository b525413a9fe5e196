#pragma once

namespace velkan {

struct Engine;

// The label and file logs, and the read marks in "kidoku.dat".
void readLogFiles(Engine& engine);
void writeLogFiles(Engine& engine);
void writeReadMarks(Engine& engine);

}  // namespace velkan
