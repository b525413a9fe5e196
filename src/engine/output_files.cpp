#include "engine/output_files.h"

#include "engine/error_report.h"
#include "engine/script_engine.h"
#include "engine/text_format.h"
#include "platform/game_files.h"

namespace velkan {

std::string outputFilePath(ScriptEngine& engine, std::string_view name) {
    if (!staysInGameDir(name)) {
        reportError(engine, "エラー",
                    formatText("ファイル%sはゲームのフォルダーの外を指すので、書き込みません。",
                               std::string(name).c_str()));
    }
    return engine.gameDir.pathForWriting(name);
}

}  // namespace velkan
