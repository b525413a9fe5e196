/*
 * Writes a file for the script through gameDir; a name refused by staysInGameDir ends the run
 * first, since reportError does not return.
 */
#include "engine/output_files.h"

#include <string>

#include "engine/error_report.h"
#include "engine/script_engine.h"
#include "engine/text_format.h"
#include "platform/game_files.h"

namespace velkan {

bool writeOutputFile(ScriptEngine& engine, std::string_view name, std::span<const uint8_t> bytes) {
    if (!staysInGameDir(name)) {
        reportError(engine, "エラー",
                    formatText("ファイル%sはゲームのフォルダーの外を指すので、書き込みません。",
                               std::string(name).c_str()));
    }
    return engine.gameDir.writeFile(name, bytes);
}

}  // namespace velkan
