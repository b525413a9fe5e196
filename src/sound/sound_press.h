#pragma once
#include <string>
#include <string_view>

namespace velkan {

struct Engine;

enum class Conversion { Converted, NoPlugin, Unusable };

// Converts `source` into `destination` with the first sound plug-in
// registered for `extension`: none registered, or its library or entry
// point missing, converts nothing.
Conversion expandWithPlugin(Engine& engine, const std::string& source, std::string_view extension,
                            const std::string& destination);

// `soundpressplgin` "library|extension".
void commandSoundpressplgin(Engine& engine);

}  // namespace velkan
