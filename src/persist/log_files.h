#pragma once

namespace velkan {

struct Engine;

// The label and file logs ("Velkllog.dat", "Velkflog.dat"), each read and
// written only while its command turned it on.
void readLogFiles(Engine& engine);
void writeLogFiles(Engine& engine);

// Definition-block switches, on until the program ends.
void commandFilelog(Engine& engine);
void commandLabellog(Engine& engine);

}  // namespace velkan
