#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/game_files.h"
#include "platform/ui_texts.h"

namespace velkan {

class Host;

// The file of remembered answers, in the player's configuration folder.
inline constexpr std::string_view kConsentFileName = "consent.ini";

// Whether the game may do what it asks (names and arguments in UTF-8). A
// remembered answer of the player's holds; otherwise the host answers, and
// when it asked the player the answer is remembered for this game, kind and
// name. A refusal is said on standard error.
bool obtainConsent(Host& host, const GameDirectory& gameDir, ConsentKind kind, std::string name,
                   std::vector<std::string> arguments = {});

// The question a consent dialog asks, in the player's language (UTF-8).
std::string consentQuestion(const ConsentRequest& request, UiLanguage language);

// Whether a game's name stays inside the game directory as written: not
// absolute, no drive and no ".." step, whatever bytes lead up to a '/' or '\'.
bool namesInsideGame(std::string_view name);
// The canonical path of the file a game's name refers to, when it lies
// inside the game directory: none for an absolute or drive name, a ".."
// step, a missing file or a link that leads out.
std::optional<std::string> fileInsideGame(const GameDirectory& gameDir, std::string_view name);
// The same path as the player knows it: relative to the game directory.
std::string nameInGame(const GameDirectory& gameDir, const std::string& path);

}  // namespace velkan
