/*
 * Reads and writes save files with a single walk over the engine. Each helper hands fields to the
 * stream by reference, and the stream either appends the value or replaces it, so the order of the
 * calls is the file layout and moving one makes existing saves unreadable. Damage found while
 * reading is only marked in the stream and the walk goes on. The caller therefore reads into a
 * spare engine, asks loadedStateIsPlayable, and only then reads into the running one.
 */
#include "persist/save_state.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "persist/field_stream.h"
#include "program/engine.h"

namespace velkan {
namespace {

// Passed as a string's capacity where no limit is wanted.
constexpr size_t kWhole = std::numeric_limits<size_t>::max();
constexpr size_t kIntegerBytes = 4;

// Bit positions of the channels of 0xRRGGBB.
constexpr int kRed = 16, kGreen = 8, kBlue = 0;

// Stores a colour as one integer per channel, in the given order: 0x112233 with red, blue, green
// is written as 0x11, 0x33, 0x22. Both directions rebuild the colour from the channels, so bits
// above the lowest 24 are dropped.
void channels(FieldStream& stream, int32_t& colour, std::initializer_list<int> order) {
    int32_t read = 0;
    for (int shift : order) {
        int32_t channel = (colour >> shift) & 0xff;
        stream.integer(channel);
        // The mask keeps an oversized value from a file out of the neighbouring channels.
        read |= (channel & 0xff) << shift;
    }
    colour = read;
}

void name(FieldStream& stream, std::string& value) {
    stream.string(value, kSavedNameCapacity);
}

// The page as the history buffer holds it, to its NUL.
void historyText(FieldStream& stream, TextHistory& history) {
    std::string text;
    if (!stream.reading()) text.assign(history.bytes.data());
    stream.string(text, kHistorySize);
    if (!stream.reading()) return;
    // Only the start of the buffer is replaced, and it must have room for one byte more than the
    // text, the closing NUL.
    std::memcpy(history.bytes.data(), text.data(), text.size());
    history.bytes[text.size()] = 0;
}

// The depth comes first, then that many offsets. When reading, the depth is checked before the
// stack is sized by it: a depth of 3 with 10 bytes left needs 12, so the file is marked damaged
// and the stack stays empty.
void callStack(FieldStream& stream, std::vector<int32_t>& stack) {
    int32_t depth = int32_t(stack.size());
    stream.integer(depth);
    if (stream.reading()) {
        // Never more entries than the bytes left could hold.
        if (depth < 0 || depth > kCallStackDepth ||
            size_t(depth) * kIntegerBytes > stream.remaining()) {
            stream.markDamaged();
            depth = 0;
        }
        stack.assign(size_t(depth), 0);
    }
    // Writes the entries, or fills the zeros just assigned.
    for (int32_t& offset : stack) stream.integer(offset);
}

void textWindow(FieldStream& stream, Engine& engine) {
    TextWindow& window = engine.text.window;
    for (int32_t* field :
         {&window.textX, &window.textY, &window.columns, &window.rows, &window.fontWidth,
          &window.fontHeight, &window.pitchX, &window.pitchY, &window.windowColour,
          &window.textSpeed, &window.x1, &window.y1, &window.x2, &window.y2}) {
        stream.integer(*field);
    }
    name(stream, window.windowImage);
}

// Stored by field, not by cursor: the flags of all cursors, then all X offsets, then all Y
// offsets.
void clickCursors(FieldStream& stream, Engine& engine) {
    auto& cursors = engine.waits.cursors;
    for (ClickCursor& cursor : cursors) stream.flag(cursor.cursorRelative);
    for (ClickCursor& cursor : cursors) stream.integer(cursor.cursorOffsetX);
    for (ClickCursor& cursor : cursors) stream.integer(cursor.cursorOffsetY);
}

void scene(FieldStream& stream, Engine& engine) {
    SceneState& scene = engine.scene;
    name(stream, scene.backgroundName);
    for (StandingSlot& slot : scene.standingSlots) name(stream, slot.name);
    for (StandingSlot& slot : scene.standingSlots) stream.integer(slot.x);
    for (StandingSlot& slot : scene.standingSlots) stream.integer(slot.y);
    // Unlike the standing slots above, each sprite's fields lie together.
    for (Sprite& sprite : engine.sprites.spriteTable) {
        name(stream, sprite.name);
        stream.integer(sprite.x);
        stream.integer(sprite.y);
        stream.integer(sprite.visible);
    }
}

// Saved whole: a string variable has no length limit of its own.
void localVariables(FieldStream& stream, Variables& vars) {
    // Number and string alternate, so kLocalVariableCount is part of the format: another count
    // would shift everything that follows.
    for (int n = 0; n < kLocalVariableCount; ++n) {
        stream.integer(vars.numeric[size_t(n)]);
        stream.string(vars.strings[size_t(n)], kWhole);
    }
}

void music(FieldStream& stream, SoundState& sound) {
    name(stream, sound.midiName);
    name(stream, sound.waveName);
    stream.integer(sound.currentCdTrack);
    stream.flag(sound.midiLoop);
    stream.flag(sound.waveLoop);
    stream.flag(sound.cdLoop);
    stream.flag(sound.mp3Loop);
    // The MP3 name is kept only for looping music.
    std::string mp3 = sound.mp3Loop ? sound.mp3Name : std::string();
    name(stream, mp3);
    // Assigned only when reading; when writing, the name of music that does not loop must stay in
    // the engine although an empty one was saved.
    if (stream.reading()) sound.mp3Name = mp3;
}

void overlays(FieldStream& stream, OverlayState& overlays) {
    for (Bar& bar : overlays.bars) {
        for (int32_t* field :
             {&bar.x, &bar.y, &bar.width, &bar.height, &bar.value, &bar.maximum, &bar.colour}) {
            stream.integer(*field);
        }
    }
    for (NumberDisplay& number : overlays.numbers) {
        for (int32_t* field :
             {&number.x, &number.y, &number.value, &number.height, &number.width, &number.colour}) {
            stream.integer(*field);
        }
    }
}

// The end itself is allowed: in a script of 1000 bytes, offset 1000 passes and 1001 does not.
bool inScript(int32_t offset, int32_t scriptLength) {
    return offset >= 0 && offset <= scriptLength;
}

}  // namespace

void serializeState(Engine& engine, FieldStream& stream) {
    TextState& text = engine.text;
    // The value to write; reading replaces it with the file's number, which decides further down
    // whether bars and number displays follow.
    int32_t format = kSaveFormatWithOverlays;
    stream.integer(format);
    stream.flag(text.window.bold);
    stream.flag(text.window.shadow);
    historyText(stream, text.history);
    stream.integer(text.history.historyPos);
    stream.integer(engine.menu.rightClickEnabled);
    // The text colour goes red, blue, green, while the monochrome colour below goes red, green,
    // blue; both orders belong to the format.
    channels(stream, text.window.textColour, {kRed, kBlue, kGreen});
    for (ClickCursor& cursor : engine.waits.cursors) name(stream, cursor.cursorImage);
    Effect& windowEffect = engine.effects.windowEffect;
    stream.integer(windowEffect.kind);
    stream.integer(windowEffect.durationMs);
    name(stream, windowEffect.mask);
    textWindow(stream, engine);
    clickCursors(stream, engine);
    scene(stream, engine);
    localVariables(stream, engine.vars);
    // A file that ends before the place to go on from holds no game.
    if (stream.reading() && stream.remaining() < kIntegerBytes) stream.markDamaged();
    stream.integer(engine.script.scriptCursor);
    callStack(stream, engine.exec.callStack);
    stream.flag(engine.overlays.monochromeOn);
    channels(stream, engine.overlays.monochromeColour, {kRed, kGreen, kBlue});
    stream.integer(engine.overlays.negativeMode);
    music(stream, engine.sound);
    stream.flag(text.eraseWindowOnEffect);
    stream.flag(text.textModeOn);
    if (format == kSaveFormatWithOverlays) overlays(stream, engine.overlays);
    stream.integer(engine.input.textSpeedChoice);
    stream.flag(engine.sprites.spritesHidden);
    stream.flag(text.history.historyOn);
    name(stream, engine.buttons.buttonPictureName);
}

// The script length is passed in because the state may sit in a spare engine that was only filled
// from the file. Zero columns or rows are accepted.
bool loadedStateIsPlayable(const Engine& loaded, const FieldStream& stream, int32_t scriptLength) {
    const auto& stack = loaded.exec.callStack;
    const TextWindow& window = loaded.text.window;
    const int historyPos = loaded.text.history.historyPos;
    return !stream.damaged() && inScript(loaded.script.scriptCursor, scriptLength) &&
           std::all_of(stack.begin(), stack.end(),
                       [scriptLength](int32_t offset) { return inScript(offset, scriptLength); }) &&
           window.columns >= 0 && window.rows >= 0 && historyPos >= 0 && historyPos <= kHistorySize;
}

}  // namespace velkan
