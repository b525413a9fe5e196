/*
 * Keeps a second engine as a snapshot of the game at the last save point and turns it into save
 * file bytes on request. A save therefore holds the state of that point, not the state at the
 * moment of saving. The copy functions and serializeState must cover the same fields: one added to
 * the format but not copied here would be saved with the value the snapshot's engine was made
 * with.
 */
#include "persist/save_point.h"

#include <algorithm>
#include <memory>

#include "persist/field_stream.h"
#include "persist/save_state.h"
#include "program/engine.h"

namespace velkan {
namespace {

// All of the window but its picture, which a save names and does not hold.
void copyWindow(const TextWindow& from, TextWindow& to) {
    // Pointers to members let one loop copy all the integers; the order here is free, unlike the
    // order in which the format walks them.
    for (int32_t TextWindow::*field :
         {&TextWindow::textX, &TextWindow::textY, &TextWindow::columns, &TextWindow::rows,
          &TextWindow::fontWidth, &TextWindow::fontHeight, &TextWindow::pitchX, &TextWindow::pitchY,
          &TextWindow::textSpeed, &TextWindow::windowColour, &TextWindow::x1, &TextWindow::y1,
          &TextWindow::x2, &TextWindow::y2, &TextWindow::textColour}) {
        to.*field = from.*field;
    }
    to.bold = from.bold;
    to.shadow = from.shadow;
    to.windowImage = from.windowImage;
}

// Besides the window and the page, this takes the cursor settings, the right click setting and the
// text speed, which lie in other parts of the engine.
void copyText(const Engine& from, Engine& to) {
    const TextState& text = from.text;
    copyWindow(text.window, to.text.window);
    to.text.history.bytes = text.history.bytes;
    to.text.history.historyPos = text.history.historyPos;
    to.text.history.historyOn = text.history.historyOn;
    to.text.eraseWindowOnEffect = text.eraseWindowOnEffect;
    to.text.textModeOn = text.textModeOn;
    to.waits.cursors = from.waits.cursors;
    to.menu.rightClickEnabled = from.menu.rightClickEnabled;
    to.input.textSpeedChoice = from.input.textSpeedChoice;
}

void copyPictures(const Engine& from, Engine& to) {
    to.effects.windowEffect = from.effects.windowEffect;
    to.scene.backgroundName = from.scene.backgroundName;
    for (size_t n = 0; n < from.scene.standingSlots.size(); ++n) {
        // Copied field by field, because the slot also holds its loaded picture; loading a save
        // fetches pictures again by name.
        const StandingSlot& slot = from.scene.standingSlots[n];
        StandingSlot& copy = to.scene.standingSlots[n];
        copy.name = slot.name;
        copy.x = slot.x;
        copy.y = slot.y;
    }
    for (size_t n = 0; n < from.sprites.spriteTable.size(); ++n) {
        const Sprite& sprite = from.sprites.spriteTable[n];
        Sprite& copy = to.sprites.spriteTable[n];
        copy.name = sprite.name;
        copy.x = sprite.x;
        copy.y = sprite.y;
        copy.visible = sprite.visible;
    }
    to.sprites.spritesHidden = from.sprites.spritesHidden;
    to.buttons.buttonPictureName = from.buttons.buttonPictureName;
    const OverlayState& overlays = from.overlays;
    to.overlays.monochromeOn = overlays.monochromeOn;
    to.overlays.monochromeColour = overlays.monochromeColour;
    to.overlays.negativeMode = overlays.negativeMode;
    to.overlays.bars = overlays.bars;
    to.overlays.numbers = overlays.numbers;
}

// The MP3 name is copied even when it does not loop; serializeState decides whether it is written.
void copyMusic(const SoundState& from, SoundState& to) {
    to.midiName = from.midiName;
    to.waveName = from.waveName;
    to.mp3Name = from.mp3Name;
    to.currentCdTrack = from.currentCdTrack;
    to.midiLoop = from.midiLoop;
    to.waveLoop = from.waveLoop;
    to.cdLoop = from.cdLoop;
    to.mp3Loop = from.mp3Loop;
}

// Variables from kLocalVariableCount upwards are left out, so loading a save does not change them.
// The cursor and the call stack are taken together, since returns from subroutines depend on both.
void copyProgress(const Engine& from, Engine& to) {
    const Variables& vars = from.vars;
    std::copy_n(vars.numeric.begin(), kLocalVariableCount, to.vars.numeric.begin());
    std::copy_n(vars.strings.begin(), kLocalVariableCount, to.vars.strings.begin());
    to.script.scriptCursor = from.script.scriptCursor;
    to.exec.callStack = from.exec.callStack;
}

}  // namespace

// Only the fields serializeState walks are copied; the rest of the copy's
// engine stays as it was made.
void recordSavePoint(Engine& engine) {
    std::unique_ptr<Engine>& point = engine.persist.savePoint;
    // Made once and reused for later save points. Nothing is reset in between, so each copy has to
    // overwrite its field even when the new value is empty.
    if (!point) point = std::make_unique<Engine>(engine.host, engine.gameDir.root());
    copyText(engine, *point);
    copyPictures(engine, *point);
    copyMusic(engine.sound, point->sound);
    copyProgress(engine, *point);
}

std::vector<uint8_t> savePointImage(Engine& engine) {
    std::vector<uint8_t> image;
    if (!engine.persist.savePoint) return image;
    FieldStream stream = FieldStream::writer(image);
    serializeState(*engine.persist.savePoint, stream);
    // Cuts the image to what the stream reports as written; the stream is not used after this.
    image.resize(stream.written().size());
    return image;
}

}  // namespace velkan
