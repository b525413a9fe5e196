#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/cursor_image.h"

namespace velkan {

// A .cur (or .ico) file, or an animated .ani, decoded; none when the bytes
// are neither. Of several sizes the one nearest 32 x 32 is taken, the size
// a cursor loaded at its default size has. Pixels the AND mask leaves
// transparent are clear; screen-inverting pixels cannot be shown and are clear too.
std::optional<CursorImage> decodeCursorFile(std::span<const uint8_t> bytes);

}  // namespace velkan
