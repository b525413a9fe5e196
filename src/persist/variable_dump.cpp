/*
 * Builds a JSON text of the variables, keyed by variable number, such as
 * {"numeric":{"3":5},"string":{}}.
 */
#include "persist/variable_dump.h"

#include <nlohmann/json.hpp>

#include "base/encoding.h"
#include "engine/variables.h"

namespace velkan {

std::string variablesAsJson(const Variables& vars) {
    // Made as objects explicitly: a default json value would print as null when no variable is
    // set.
    nlohmann::json numeric = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (int i = 0; i < kVariableCount; ++i) {
        if (vars.numeric[i] != 0) numeric[std::to_string(i)] = vars.numeric[i];
        if (!vars.strings[i].empty()) strings[std::to_string(i)] = sjisToUtf8(vars.strings[i]);
    }
    nlohmann::json dump = {{"numeric", numeric}, {"string", strings}};
    return dump.dump() + "\n";
}

}  // namespace velkan
