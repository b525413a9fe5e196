#include "engine/output_files.h"

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {

std::string outputFilePath(Engine& engine, std::string_view name) {
    if (!staysInGameDir(name)) {
        reportError(engine, "エラー",
                    formatText("ファイル%sはゲームのフォルダーの外を指すので、書き込みません。",
                               std::string(name).c_str()));
    }
    return engine.gameDir.pathForWriting(name);
}

}  // namespace velkan
