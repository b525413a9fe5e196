#pragma once

namespace velkan {

struct Engine;

// The label and file logs ("Velkllog.dat", "Velkflog.dat"), each read and
// written only while its command turned it on, and the read marks in
// "kidoku.dat".
void readLogFiles(Engine& engine);
void writeLogFiles(Engine& engine);
// Fills the read marks from the start of "kidoku.dat", as far as both go.
void readReadMarks(Engine& engine);
// At program end, when read marks are kept.
void writeReadMarks(Engine& engine);

}  // namespace velkan
