#pragma once
#include <string_view>

namespace velkan {

// The language the player reads the shell's own texts in: the menu bar, the
// dialogs' buttons, the version box and the consent dialogs. A game's own
// texts and the error messages are never translated.
enum class UiLanguage { Japanese, English };

// VELKAN_UI_LANG (ja or en) when set, else the first of LC_ALL, LC_MESSAGES
// and LANG that is set: Japanese for a ja or ja_* locale, English otherwise.
UiLanguage languageFromEnvironment();

// The language a box's text is written in, for its buttons: Japanese when
// it holds a double-byte character, English when it holds a letter, and
// `unknown` for a text with neither (Shift-JIS).
UiLanguage languageOfText(std::string_view sjis, UiLanguage unknown);

// Every text of the shell, each written in both languages.
enum class UiText {
    ScreenMenu,
    FullScreen,
    Window,
    FontMenu,
    Default,
    StyleMenu,
    OnePage,
    SpeedMenu,
    Slow,
    Normal,
    Fast,
    WaveMenu,
    On,
    Off,
    SkipToChoice,
    AutoMode,
    CdMenu,
    CdDrive,
    CdPlayback,
    Version,
    Exit,
    CdDriveTitle,
    VersionTitle,
    Yes,
    No,
    Confirm,
    Cancel,
    // A consent question: {game} and {name} stand for the game's folder and
    // what it asks for.
    ConsentProgram,
    ConsentDocument,
    ConsentPlugin,
    ConsentProgramRisk,
    ConsentDocumentRisk,
    ConsentPluginRisk,
    ConsentAllow,
};

// The text in that language, as Shift-JIS bytes.
std::string_view uiText(UiText key, UiLanguage language);

}  // namespace velkan
