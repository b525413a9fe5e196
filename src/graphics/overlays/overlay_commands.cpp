/*
 * Runs the script commands that set the screen filters, the bars and the number displays. Each
 * command only changes engine.overlays and, except for the two clearing ones, marks the screen
 * area to compose again; the drawing itself happens later from that state. A slot whose x is
 * kNoOverlay is unused.
 */
#include "graphics/overlays/overlay_commands.h"

#include <array>
#include <initializer_list>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

template <typename Overlay>
Overlay& readOverlayNumber(Engine& engine, std::array<Overlay, kOverlayCount>& table) {
    // The index below is unchecked, so it relies on reportError ending the run for a number out of
    // range.
    int32_t number = readNumber(engine);
    if (number < 0 || number >= kOverlayCount) {
        reportError(engine, "エラー", formatText("番号%dは0から99までです。", number));
    }
    return table[size_t(number)];
}

// Reads the arguments after the number, each after a comma, in order.
void readCommaNumbers(Engine& engine, std::initializer_list<int32_t*> targets) {
    for (int32_t* target : targets) {
        *target = readNumberAfterComma(engine);
    }
}

// Marks the full width whatever the value, and adds in 64 bits so that a large x plus width cannot
// overflow.
void markBar(Engine& engine, const Bar& bar) {
    markDirtyArea(engine, bar.x, bar.y, int64_t(bar.x) + bar.width, int64_t(bar.y) + bar.height);
}

void markNumber(Engine& engine, const NumberDisplay& number) {
    markDirtyArea(engine, number.x, number.y, number.x + 3 * int64_t(number.height),
                  int64_t(number.y) + number.width);
}

}  // namespace

void commandNega(Engine& engine) {
    // The number is stored unchecked; the filters act on 1 and 2 only, so another value inverts
    // nothing.
    engine.overlays.negativeMode = readNumber(engine);
    markWholeScreenDirty(engine);
}

void commandMonocro(Engine& engine) {
    skipBlanks(engine);
    unsigned char first = engine.script.current();
    // The token is read only after an 'o', which leaves a '#' in place for readColourArgument.
    // Another word in 'o', such as "on", falls through to the error.
    if ((first == 'o' || first == 'O') && readToken(engine) == "off") {
        engine.overlays.monochromeOn = false;
    } else if (first == '#') {
        engine.overlays.monochromeColour = readColourArgument(engine);
        engine.overlays.monochromeOn = true;
    } else {
        reportError(engine, "構文エラー", kMonocroParameterMessage);
    }
    markWholeScreenDirty(engine);
}

void commandBar(Engine& engine) {
    Bar& bar = readOverlayNumber(engine, engine.overlays.bars);
    // The old place must be marked before the reads below overwrite it, or the bar's former pixels
    // would not be composed again.
    if (bar.x != kNoOverlay) markBar(engine, bar);
    readCommaNumbers(engine, {&bar.value, &bar.x, &bar.y, &bar.width, &bar.height, &bar.maximum});
    expectComma(engine);
    bar.colour = readColourArgument(engine);
    markBar(engine, bar);
}

// A default Bar has x = kNoOverlay, which the drawing skips. No area is marked here.
void commandBarclear(Engine& engine) {
    engine.overlays.bars.fill(Bar{});
}

void commandPrnum(Engine& engine) {
    NumberDisplay& number = readOverlayNumber(engine, engine.overlays.numbers);
    if (number.x != kNoOverlay) markNumber(engine, number);
    // The script gives height before width, and the values go straight into the slot.
    readCommaNumbers(engine, {&number.value, &number.x, &number.y, &number.height, &number.width});
    expectComma(engine);
    number.colour = readColourArgument(engine);
    markNumber(engine, number);
}

void commandPrnumclear(Engine& engine) {
    engine.overlays.numbers.fill(NumberDisplay{});
}

}  // namespace velkan
