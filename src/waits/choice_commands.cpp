/*
 * Carries out the script commands that offer choices and set how they look and sound. Arguments
 * are read straight from the script in order, so each reader leaves the cursor where the next one
 * starts. The story choices fill the tables in engine.choices, wait for the player, and then jump,
 * call or store a number. The custom choice only fills the tables and jumps to a script label; the
 * script later asks for the count and picks an entry by index. Both ways share choiceLabels, so a
 * later labelled list replaces the labels of an earlier one.
 */
#include "waits/choice_commands.h"

#include "engine/control_flow.h"
#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "engine/variable_bounds.h"
#include "program/engine.h"
#include "program/program.h"
#include "text/text_window.h"
#include "waits/choice_wait.h"

namespace velkan {
namespace {

// Reads the pairs of text and label (texts alone without `labels`) up to
// the first item not followed by a comma; line ends may stand between them.
// An empty text leaves no entry, so an empty string variable removes its
// choice. Returns the count.
int readChoiceList(Engine& engine, ChoiceTexts& texts, ChoiceTexts* labels) {
    // Emptying the whole table first leaves every entry past the new count blank, with nothing
    // kept from a longer earlier list.
    texts.fill({});
    if (labels) labels->fill({});
    int count = 0;
    for (bool first = true;; first = false) {
        if (!first) expectComma(engine);
        skipBlanksAndLineEnds(engine);
        std::string text = readString(engine);
        std::string label;
        if (labels) {
            expectComma(engine);
            // Read even when the text is empty, so the cursor gets past the pair.
            label = readLabel(engine);
        }
        if (!text.empty()) {
            // Only texts that are kept count towards the limit, and the check comes before the
            // write.
            if (size_t(count) >= kChoiceTableSize) {
                reportError(engine, "エラー",
                            formatText("選択肢は%d個までです。", int(kChoiceTableSize)));
            }
            // Text and label share an index, and later choices move up: with texts "A", "" and
            // "C", C is entry 1 and the count is 2.
            texts[size_t(count)] = std::move(text);
            if (labels) (*labels)[size_t(count)] = std::move(label);
            ++count;
        }
        skipBlanksAndLineEnds(engine);
        // The comma is only looked at here; expectComma takes it on the next turn.
        if (engine.script.current() != ',') return count;
    }
}

// The choice took the game elsewhere: the right-click subroutine runs, a
// reset or a loaded game starts. True when the command has to end.
bool choiceLeftTheGame(Engine& engine) {
    // Not a pure test: it carries out a requested reset and clears gameLoaded, so each call uses
    // up what it reports. rgosubPending is left set.
    ExecutionState& exec = engine.exec;
    if (exec.rgosubPending) return true;
    if (exec.resetRequested) {
        resetGame(engine);
        return true;
    }
    if (exec.gameLoaded) {
        exec.gameLoaded = false;
        return true;
    }
    return false;
}

// The choice starts at the text window's present column and row, so it follows the text already
// there.
int storyChoice(Engine& engine, int count) {
    return choiceWait(engine, count, engine.text.column, engine.text.row,
                      engine.choices.choiceTexts);
}

// `select` and `selgosub`: the label of the chosen text; empty when the
// command ends without one.
std::optional<std::string> chosenLabel(Engine& engine) {
    ChoiceState& choices = engine.choices;
    const int count = readChoiceList(engine, choices.choiceTexts, &choices.choiceLabels);
    const int chosen = storyChoice(engine, count);
    // The call stands first so that it runs even when chosen is negative; swapped, a reset or load
    // could go unhandled.
    if (choiceLeftTheGame(engine) || chosen < 0) return std::nullopt;
    clearTextPage(engine);
    return choices.choiceLabels[size_t(chosen)];
}

// The '#' must stand at the cursor: no blank may come between a comma and it.
int32_t readColourArgument(Engine& engine, const char* message) {
    ScriptStore& script = engine.script;
    if (script.current() != '#') reportError(engine, "エラー", message);
    // The colour is read from behind the '#' while the cursor still stands on it; the next line
    // steps over the whole form.
    const int32_t colour = readColor(engine, script.scriptCursor + 1);
    script.scriptCursor += kColourFormLength;
    return colour;
}

template <size_t N>
void readSounds(Engine& engine, std::array<std::string, N>& sounds) {
    // The first string has no comma before it and each further one needs it, so the script must
    // give exactly N strings.
    sounds[0] = readString(engine);
    for (size_t i = 1; i < N; ++i) sounds[i] = readStringAfterComma(engine);
}

}  // namespace

// The choice texts, labels and cselCount are not touched.
void resetChoiceDefinitions(Engine& engine) {
    ChoiceState& choices = engine.choices;
    choices.selectOverColour = kDefaultSelectOverColour;
    choices.selectNormalColour = kDefaultSelectNormalColour;
    choices.menuOverColour = kDefaultMenuOverColour;
    choices.menuNormalColour = kDefaultMenuNormalColour;
    choices.menuThirdColour = kDefaultMenuThirdColour;
    choices.selectSounds.fill({});
    choices.menuSounds.fill({});
    choices.menuLook = MenuLook{};
}

// Checks against the table's size, not the number of choices in use. An index past the last choice
// but inside the table passes and names an empty entry.
size_t checkedChoiceIndex(Engine& engine, int32_t index) {
    if (index < 0 || size_t(index) >= kChoiceTableSize) {
        reportError(
            engine, "エラー",
            formatText("選択肢番号%dは範囲外です。（0～%d）", index, int(kChoiceTableSize) - 1));
    }
    return size_t(index);
}

void commandSelect(Engine& engine) {
    if (std::optional<std::string> label = chosenLabel(engine)) jumpToLabel(engine, *label);
}

void commandSelgosub(Engine& engine) {
    std::optional<std::string> label = chosenLabel(engine);
    if (!label) return;
    // The cursor is already behind the list, so the return goes on after it. It must be saved
    // before the jump moves the cursor.
    pushReturnOffset(engine, engine.script.scriptCursor, "gosub文のせいでスタックが溢れました。");
    jumpToLabel(engine, *label);
}

// Its texts have no labels: an empty one is simply left out.
void commandSelnum(Engine& engine) {
    const int variable = readNumericDestination(engine, "selnumの第一引数は数値変数です。");
    expectComma(engine);
    const int count = readChoiceList(engine, engine.choices.choiceTexts, nullptr);
    const int chosen = storyChoice(engine, count);
    // Unlike in select, the page is cleared even if the choice ends without a result.
    clearTextPage(engine);
    if (choiceLeftTheGame(engine) || chosen < 0) return;
    // Counted from 0 over the kept texts only: if the second of three is empty, choosing the third
    // stores 1.
    storeBounded(engine, variable, chosen);
}

// Does not wait itself. Saving, skip mode and automatic mode are turned off before the script's
// own choice routine starts at kCustomSelectLabel.
void commandCsel(Engine& engine) {
    ChoiceState& choices = engine.choices;
    choices.cselCount = readChoiceList(engine, choices.cselTexts, &choices.choiceLabels);
    engine.persist.saveEnabled = false;
    engine.input.skipMode = engine.input.autoMode = false;
    jumpToLabel(engine, kCustomSelectLabel);
}

// The index counts from 0 in the order csel stored the choices.
void commandCselgoto(Engine& engine) {
    const size_t index = checkedChoiceIndex(engine, readNumber(engine));
    clearTextPage(engine);
    jumpToLabel(engine, engine.choices.choiceLabels[index]);
}

void commandGetcselnum(Engine& engine) {
    const int variable = readNumericDestination(engine, "getcselnumの第一引数は数字変数です。");
    // The count from the last csel; select and selnum do not change it.
    storeBounded(engine, variable, engine.choices.cselCount);
}

void commandSelectcolor(Engine& engine) {
    const char* message = "selectcolorのパラメータが違います。";
    ChoiceState& choices = engine.choices;
    // The colour for the pointed choice comes first, then the normal one.
    choices.selectOverColour = readColourArgument(engine, message);
    expectComma(engine);
    choices.selectNormalColour = readColourArgument(engine, message);
}

void commandMenuselectcolor(Engine& engine) {
    const char* message = "menuselectcolorのパラメータが違います。";
    ChoiceState& choices = engine.choices;
    choices.menuOverColour = readColourArgument(engine, message);
    expectComma(engine);
    choices.menuNormalColour = readColourArgument(engine, message);
    expectComma(engine);
    choices.menuThirdColour = readColourArgument(engine, message);
}

void commandSelectvoice(Engine& engine) {
    readSounds(engine, engine.choices.selectSounds);
}

void commandMenuselectvoice(Engine& engine) {
    readSounds(engine, engine.choices.menuSounds);
}

}  // namespace velkan
