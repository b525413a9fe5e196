#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// Why an answer was refused: a message box, after which the dialog stays.
struct Refusal {
    std::string title;
    std::string message;
};

// Sizes in points, applied when the command gave them.
struct DialogSize {
    int32_t dialogWidth = 0;
    int32_t dialogHeight = 0;
    int32_t editWidth = 0;
    int32_t editHeight = 0;
};

// A line of text asked of the player. Texts are Shift-JIS.
struct InputDialogRequest {
    std::string caption;
    std::string prompt;
    std::string defaultText;  // the field's first text; also the answer to a cancel
    std::optional<DialogSize> size;
    // None when the answer is taken.
    std::function<std::optional<Refusal>(std::string_view answer)> check;
};

// The save and load dialog: one line per slot; a line that cannot be
// chosen (an empty slot to load from) is shown but not taken.
struct SlotDialogRequest {
    std::string caption;
    std::string okText;
    std::vector<std::string> lines;
    std::vector<bool> choosable;
};

// What a game asks to do that reaches beyond its own files.
enum class ConsentKind {
    Program,   // start a program of the game
    Document,  // open an address or a file of the game with the desktop's opener
    Plugin,    // load a plug-in library of the game, native code
};

// A question for the player, before the game starts or loads something.
// Texts are UTF-8, as the player reads them.
struct ConsentRequest {
    ConsentKind kind = ConsentKind::Program;
    std::string gameDir;                 // the game's directory
    std::string name;                    // the program or library within it, or what is opened
    std::vector<std::string> arguments;  // a program's arguments
};

}  // namespace velkan
