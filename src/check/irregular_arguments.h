#pragma once

namespace velkan {

struct CheckContext;

// Arguments whose shape depends on what they begin with, or that run on.

void readCondition(CheckContext& context);
// `select`, `selgosub`, `csel`: text and label pairs, line ends allowed.
void readChoices(CheckContext& context);
// `selnum`: the texts alone.
void readChoiceTexts(CheckContext& context);
void readRmenuItems(CheckContext& context);
void readTrapArgument(CheckContext& context);
void readTimerTrapArgument(CheckContext& context);
void readMonocroArgument(CheckContext& context);
// `bg`: "#rrggbb", black, white or a picture.
void readBackground(CheckContext& context);
// `setwindow`'s background and the corners it needs; `setwindow2`'s alone.
void readWindowBackgroundAndArea(CheckContext& context);
void readWindowBackground(CheckContext& context);
// `mousecursor`: off or a cursor file; `btndef`: clear or a picture.
void readCursorFile(CheckContext& context);
void readButtonPicture(CheckContext& context);
// An effect's kind and what that kind needs (`effect`, `windoweffect`).
void readEffectDefinition(CheckContext& context);
// The effect argument that ends the scene commands.
void readEffectArgument(CheckContext& context);

}  // namespace velkan
