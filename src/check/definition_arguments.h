#pragma once

namespace velkan {

struct CheckContext;

// The definition commands whose effect later lines depend on: the checker
// keeps what they define.

void defineNumericAlias(CheckContext& context);
void defineStringAlias(CheckContext& context);
void defineEffect(CheckContext& context);
void addArchiveBinding(CheckContext& context);
void useArchiveSet(CheckContext& context);
// `spi` "library|extension".
void addPicturePlugin(CheckContext& context);
// `game`: the lines after it are the game's.
void endDefinitionBlock(CheckContext& context);

}  // namespace velkan
