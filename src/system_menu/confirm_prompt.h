#pragma once
#include <string_view>

namespace velkan {

struct Engine;

enum class PromptAnswer { Cancelled = -1, No = 0, Yes = 1 };

// A question in the middle of the screen with "はい" and "いいえ" under it;
// a right click cancels.
PromptAnswer confirmPrompt(Engine& engine, std::string_view message);

}  // namespace velkan
