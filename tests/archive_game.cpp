/*
 * Writes a minimal script around the given definitions, runs it through initialisation, and shuts
 * the engine down on destruction.
 */
#include "archive_game.h"

#include <fstream>
#include <sstream>

#include "program/program.h"
#include "resources/temporary_copy.h"

namespace velkan::test {

void ArchiveGame::start(const std::string& define) {
    dir.write("0.txt", "*define\n" + define + "game\n*start\nend\n");
    // Set before the passes, so a start that throws partway is still shut down.
    started_ = true;
    createTempDir(engine());
    initialisationPass(engine());
}

ArchiveGame::~ArchiveGame() {
    if (started_) shutDown(engine());
}

std::string ArchiveGame::contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace velkan::test
