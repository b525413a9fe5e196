#pragma once

namespace velkan {

struct TextHistory;

// The record of displayed text that lookback pages through.
void resetTextHistory(TextHistory& history);
void historyPageMark(TextHistory& history);
void appendHistoryCell(TextHistory& history, char first, char second);
// A half-width character or blank of a proportional line: one byte.
void appendHistoryCharacter(TextHistory& history, char character);
void appendHistoryLineEnd(TextHistory& history);

}  // namespace velkan
