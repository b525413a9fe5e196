#pragma once
#include <optional>
#include <string>

#include "resources/resource_file.h"
#include "test_support.h"

namespace velkan::test {

// A game whose definition block has run, stopped where the game phase
// begins: resources are looked up as the game's commands would look them up,
// inside its directory, with its own tempDir, and its plug-ins allowed. Shut
// down at the end.
class ArchiveGame {
public:
    // Files are written into `dir` first; `define` is the definition block
    // between "*define" and "game".
    ArchiveGame() = default;
    ~ArchiveGame();
    ArchiveGame(const ArchiveGame&) = delete;
    ArchiveGame& operator=(const ArchiveGame&) = delete;

    void start(const std::string& define);

    Engine& engine() { return *test_.engine; }
    const std::string& tempDir() { return engine().resources.tempDir; }
    std::string messages() const { return test_.messages(); }

    std::optional<ResourceFile> find(const std::string& name) {
        return findResource(engine(), name);
    }
    static std::string contents(const std::string& path);

    GameDir dir;

private:
    TestEngine test_{dir.path(), pluginsAllowed()};
    bool started_ = false;
};

}  // namespace velkan::test
