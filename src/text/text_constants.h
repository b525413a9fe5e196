#pragma once
#include <cstddef>
#include <cstdint>

namespace velkan {

// The text window a new game starts with.
inline constexpr int32_t kDefaultTextX = 8;
inline constexpr int32_t kDefaultTextY = 16;
inline constexpr int32_t kDefaultColumns = 23;
inline constexpr int32_t kDefaultRows = 16;
inline constexpr int32_t kDefaultFontSize = 26;
inline constexpr int32_t kDefaultLineSpacing = 2;
inline constexpr int32_t kDefaultTextSpeed = 20;  // ms per character
inline constexpr int32_t kDefaultWindowColour = 0x999999;
inline constexpr int kColourFormLength = 7;  // "#rrggbb" in an argument
inline constexpr int32_t kDefaultLinkColour = 0xFFFF40;
inline constexpr int32_t kSpeedFromTable = -1;  // textSpeed: follow the menu's speed choice
inline constexpr int32_t kSpeedTable[3] = {40, 10, 0};

// The history of displayed text: not a ring, it restarts past the threshold.
inline constexpr int kHistorySize = 10000;
inline constexpr int kHistoryRestartAt = 8500;
inline constexpr char kHistoryLineEnd = 0x0A;
inline constexpr char kHistoryPageMark = 0x01;

// The lookback: its text colour, and its marks in the order of
// kLookbackButtonImages.
inline constexpr int32_t kDefaultLookbackColour = 0xFFFF40;
enum LookbackMark { kUpOn = 0, kUpOff = 1, kDownOn = 2, kDownOff = 3 };

// The system menu's slot lists and its skip item.
inline constexpr int kDefaultSaveSlotCount = 9;
inline constexpr int kLabelledSlots = 20;  // slot numbers are written for this many
inline constexpr int kMenuSkipCommand = 40006;

inline constexpr int kMaxTextLinks = 256;
inline constexpr int kKinsokuScanSteps = 128;

// Waits.
inline constexpr uint32_t kPersistAfterMs = 1000;
inline constexpr int32_t kDefaultAutoModeTime = 1000;
inline constexpr const char* kDefaultCursorImages[2] = {":l/3,160,2;cursor0.bmp",
                                                        ":l/3,160,2;cursor1.bmp"};
inline constexpr int kMenuDefaultDisplayStyle = 40008;  // "デフォルト"

// Choices: the story's and the system menu's lists.
inline constexpr size_t kChoiceTableSize = 50;
inline constexpr int32_t kDefaultSelectOverColour = 0xFFFFFF;
inline constexpr int32_t kDefaultSelectNormalColour = 0xAAAAAA;
inline constexpr int32_t kDefaultMenuOverColour = 0xFFFFFF;
inline constexpr int32_t kDefaultMenuNormalColour = 0xAAAAAA;
inline constexpr int32_t kDefaultMenuThirdColour = 0x555599;
inline constexpr int32_t kDefaultMenuFontSize = 26;
inline constexpr int32_t kDefaultMenuPitchY = 28;
inline constexpr int32_t kDefaultMenuColour = 0x999999;
inline constexpr size_t kSelectSoundCount = 3;
inline constexpr size_t kMenuSoundCount = 7;
inline constexpr const char* kCustomSelectLabel = "customsel";

// Buttons.
inline constexpr size_t kButtonTableSize = 256;
inline constexpr int32_t kNoButtonTimeout = -1;
inline constexpr int32_t kNoButtonMask = -1;
inline constexpr int32_t kButtonRightClicked = -1;  // the results of the button waits
inline constexpr int32_t kButtonTimedOut = -2;
inline constexpr const char* kLookbackButtonImages[4] = {"uoncur.bmp", "uoffcur.bmp", "doncur.bmp",
                                                         "doffcur.bmp"};

}  // namespace velkan
