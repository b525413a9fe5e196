#include "text/text_history.h"

#include <algorithm>

#include "text/text_state.h"

namespace velkan {
namespace {

// A page longer than the room left after the restart threshold is cut off
// at the buffer's end rather than written past it.
void append(TextHistory& history, char byte) {
    if (!history.historyOn) return;
    history.historyAtPageMark = false;
    if (history.historyPos >= kHistorySize) return;
    history.bytes[history.historyPos++] = byte;
}

}  // namespace

void resetTextHistory(TextHistory& history) {
    std::fill(history.bytes.begin(), history.bytes.end() - 1, ' ');
    history.bytes.back() = 0;
    history.historyPos = 0;
    history.historyAtPageMark = false;
    if (!history.historyOn) return;
    history.bytes[0] = kHistoryPageMark;
    history.historyPos = 1;
    history.historyAtPageMark = true;
}

void historyPageMark(TextHistory& history) {
    if (!history.historyOn || history.historyAtPageMark) return;
    append(history, kHistoryPageMark);
    history.historyAtPageMark = true;
    if (history.historyPos >= kHistoryRestartAt) resetTextHistory(history);
}

void appendHistoryCell(TextHistory& history, char first, char second) {
    append(history, first);
    append(history, second);
}

void appendHistoryCharacter(TextHistory& history, char character) {
    append(history, character);
}

void appendHistoryLineEnd(TextHistory& history) {
    append(history, kHistoryLineEnd);
}

}  // namespace velkan
