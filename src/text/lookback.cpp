#include "text/lookback.h"

#include <algorithm>
#include <vector>

#include "base/encoding.h"
#include "graphics/effects/effects.h"
#include "graphics/glyphs/glyph_cell.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "program/engine.h"
#include "sound/music.h"
#include "system_menu/menu_lines.h"
#include "text/text_history.h"
#include "waits/keyboard_focus.h"

namespace velkan {
namespace {

int pageMarksBefore(const TextHistory& history, int end) {
    return int(std::count(history.bytes.begin(), history.bytes.begin() + end, kHistoryPageMark));
}

// Copies from the page's start up to the next page mark or the end of the recorded text, without
// the mark. A page that does not exist gives an empty text.
std::string pageText(const TextHistory& history, int k) {
    int start = findPageStart(history, k);
    if (start < 0) return {};
    std::string text;
    for (int p = start; p < history.historyPos && history.bytes[size_t(p)] != kHistoryPageMark;
         ++p) {
        text += history.bytes[size_t(p)];
    }
    return text;
}

// The open viewer: the page shown, the pointer's zone (1 up, -1 down, 0
// neither) and the front buffer under the marks.
struct Viewer {
    int k = 1;
    int zone = 0;
    int pageMarks = 0;
    // Page k needs k + 1 marks, as findPageStart counts them, so the one before it needs k + 2:
    // with 3 marks there is an older page at k = 1 but not at k = 2.
    bool olderPage() const { return pageMarks >= k + 2; }
    Picture underMarks;
    Rect upMark;
    Rect downMark;
};

// Both boxes take their size from the lit up mark, and drawMark clips the other pictures to it.
// Without that picture the boxes have no area and no mark is drawn.
void placeMarks(Engine& engine, Viewer& viewer) {
    const Picture& upOn = engine.buttons.lookbackButtons[kUpOn];
    const int w = upOn.hasImage() ? cellWidthAsDrawn(upOn) : 0;
    const int h = upOn.hasImage() ? upOn.height : 0;
    const TextWindow& window = engine.text.window;
    viewer.upMark = Rect{window.x2 - w, window.y1, window.x2, window.y1 + h};
    viewer.downMark = Rect{window.x2 - w, window.y2 - h, window.x2, window.y2};
}

void drawMark(Engine& engine, const Rect& box, LookbackMark mark) {
    const Picture& picture = engine.buttons.lookbackButtons[mark];
    if (box.empty()) return;
    drawPicture(engine, picture, engine.screen.frontBuffer,
                ClipRect{box.left, box.top, box.right - 1, box.bottom - 1}, box.left, box.top);
}

// Each mark in its "on" picture when the lit zone is its own.
void drawMarks(Engine& engine, const Viewer& viewer, int litZone) {
    Picture& front = engine.screen.frontBuffer;
    const Rect up = cutToScreen(engine, viewer.upMark);
    const Rect down = cutToScreen(engine, viewer.downMark);
    if (!up.empty()) copyArea(viewer.underMarks, front, up);
    if (!down.empty()) copyArea(viewer.underMarks, front, down);
    if (viewer.olderPage()) drawMark(engine, viewer.upMark, litZone == 1 ? kUpOn : kUpOff);
    if (viewer.k > 1) drawMark(engine, viewer.downMark, litZone == -1 ? kDownOn : kDownOff);
    showOnWindow(engine, up);
    showOnWindow(engine, down);
}

// The zones the keyboard can point into: the upper third while an older
// page exists, the lower third past the first page.
std::vector<FocusItem> zoneItems(const Engine& engine, const Viewer& viewer) {
    const TextWindow& window = engine.text.window;
    std::vector<FocusItem> items;
    if (viewer.olderPage()) {
        items.push_back(
            FocusItem{Rect{window.x1, window.y1, window.x2, (window.y2 + 2 * window.y1) / 3}, {}});
    }
    if (viewer.k > 1) {
        items.push_back(FocusItem{
            Rect{window.x1, (window.y1 + 2 * window.y2) / 3 + 1, window.x2, window.y2 + 1}, {}});
    }
    return items;
}

// Page Up and the wheel turned away ask for older pages, Page Down and the
// wheel turned towards the player for newer ones.
int pagesAsked(const std::optional<HostEvent>& event) {
    if (!event) return 0;
    if (event->kind == EventKind::Wheel) return event->code;
    if (event->kind != EventKind::KeyDown) return 0;
    if (Key(event->code) == Key::PageUp) return 1;
    return Key(event->code) == Key::PageDown ? -1 : 0;
}

int zoneAt(const Engine& engine, const Viewer& viewer, int y) {
    const TextWindow& window = engine.text.window;
    if (y < window.y1 || y > window.y2) return 0;
    // The upper third turns to older pages and the lower third to newer ones: with y1 = 100 and y2
    // = 400 the limits are 200 and 300. Where there is no page to turn to, the zone is 0.
    if (viewer.olderPage() && y < (window.y2 + 2 * window.y1) / 3) return 1;
    if (viewer.k > 1 && y > (window.y1 + 2 * window.y2) / 3) return -1;
    return 0;
}

// A cell that would leave the window is passed over: a page placed with
// `locate` beyond it draws what fits. A proportional page keeps its
// half-width characters a byte each, and each takes its own width again.
void drawPageText(Engine& engine, const std::string& text, const Rect& clip) {
    const TextWindow& window = engine.text.window;
    Picture& front = engine.screen.frontBuffer;
    const int32_t colour = engine.lookback.lookbackColour;
    int x = window.textX;
    int y = window.textY;
    auto fits = [&](int width) {
        return x >= clip.left && y >= clip.top && x + width <= clip.right &&
               y + window.fontHeight <= clip.bottom;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kHistoryLineEnd) {
            x = window.textX;
            y += window.pitchY;
            continue;
        }
        if (engine.text.proportional && !isSjisLeadByte(static_cast<unsigned char>(text[i]))) {
            const int width = halfWidthAdvance(engine, text[i]);
            if (fits(width)) blendHalfWidthGlyph(engine, front, x, y, text[i], colour);
            x += width;
            continue;
        }
        const char second = i + 1 < text.size() ? text[++i] : '\0';
        if (fits(window.fontWidth))
            blendGlyphCell(engine, front, x, y, text[i - 1], second, colour);
        x += window.pitchX;
    }
}

void showPage(Engine& engine, Viewer& viewer, bool first) {
    TextState& text = engine.text;
    const Rect clip = clippedWindowRect(engine);
    if (first) hideTextWindow(engine);
    text.windowLayerOn = false;
    composeScene(engine);
    drawWindowBackground(engine, clip);
    if (first) {
        runEffect(engine, engine.effects.windowEffect, widenedForShadow(clip));
    } else {
        runEffect(engine, kEffectInstant, widenedForShadow(clip));
    }
    drawPageText(engine, pageText(text.history, viewer.k), clip);
    showOnWindow(engine, clip);
    viewer.underMarks = engine.screen.frontBuffer;
    // A new page shows both marks off; only a move into another zone lights one.
    viewer.zone = zoneAt(engine, viewer, engine.input.mouseY);
    drawMarks(engine, viewer, 0);
}

void turnPages(Engine& engine, Viewer& viewer, int pages) {
    viewer.k += pages;
    if (!engine.lookback.lookbackSound.empty()) {
        playWave(engine, engine.lookback.lookbackSound, false);
    }
    showPage(engine, viewer, false);
}

void closeViewer(Engine& engine) {
    hideTextWindow(engine);
    engine.text.windowLayerOn = true;
    composeScene(engine);
    runEffect(engine, engine.effects.windowEffect, std::nullopt);
}

}  // namespace

void restartLookback(Engine& engine) {
    engine.text.history.historyOn = true;
    resetTextHistory(engine.text.history);
}

void resetLookbackDefinitions(Engine& engine) {
    engine.lookback.lookbackColour = kDefaultLookbackColour;
    engine.lookback.lookbackSound.clear();
}

// Walks back from the end of the recorded text to the mark numbered k + 1 and returns the place
// after it. With marks at 0, 10 and 25 and historyPos 30, k = 0 gives 26, k = 1 gives 11 and k = 3
// gives -1.
int findPageStart(const TextHistory& history, int k) {
    int found = 0;
    for (int p = history.historyPos - 1; p >= 0; --p) {
        if (history.bytes[size_t(p)] != kHistoryPageMark || ++found < k + 1) continue;
        return p + 1 == kHistorySize ? 0 : p + 1;
    }
    return -1;
}

// The page counter follows the pointer's zone after every turn, so the
// clicks that follow stop at the oldest and the newest page.
int showLookback(Engine& engine) {
    Viewer viewer;
    viewer.pageMarks = pageMarksBefore(engine.text.history, engine.text.history.historyPos);
    if (viewer.pageMarks < 2) {
        playMenuSound(engine, kMenuRefused);
        return 0;
    }
    placeMarks(engine, viewer);
    showPage(engine, viewer, true);
    InputState& input = engine.input;
    KeyboardFocus focus(engine);
    focus.setItems(zoneItems(engine, viewer));
    for (;;) {
        auto event = menuWaitPass(engine);
        if (focus.follow(event) == FocusStep::PointerMoved) {
            int zone = zoneAt(engine, viewer, input.mouseY);
            if (zone != viewer.zone) {
                viewer.zone = zone;
                drawMarks(engine, viewer, zone);
            }
        }
        // At either end the pages asked for beyond it are not there.
        const int pages =
            std::clamp(pagesAsked(event), 1 - viewer.k, viewer.pageMarks - 1 - viewer.k);
        if (pages != 0) {
            turnPages(engine, viewer, pages);
            focus.setItems(zoneItems(engine, viewer));
        }
        if (input.leftClickSeen) {
            input.leftClickSeen = false;
            if (viewer.zone == 0) continue;
            turnPages(engine, viewer, viewer.zone);
            focus.setItems(zoneItems(engine, viewer));
        }
        if (input.rightClickSeen) {
            input.rightClickSeen = false;
            closeViewer(engine);
            return 1;
        }
    }
}

}  // namespace velkan
