/*
 * Ties each command name of the script language to the shape of its arguments, the function that
 * runs it and the phase in which it may be found. All of this sits in one constant table, which
 * can be walked whole or searched by name through a hash index built on the first search. A search
 * by phase goes through the plain search by name and then hides rows the phase may not see.
 * Nothing here runs a handler or reads arguments: callers get pointers into the table and act on
 * them, so a new command needs a row here and a handler with a matching signature.
 */
#include "program/command_table.h"

#include <unordered_map>

#include "commands/date_time_commands.h"
#include "commands/file_commands.h"
#include "commands/lookup_commands.h"
#include "commands/mouse_cursor.h"
#include "commands/program_commands.h"
#include "commands/window_commands.h"
#include "engine/alias_commands.h"
#include "engine/arithmetic_commands.h"
#include "engine/conditions.h"
#include "engine/control_flow.h"
#include "engine/string_commands.h"
#include "engine/variable_bounds.h"
#include "graphics/codecs/plugin_entries.h"
#include "graphics/effects/effects.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/overlays/overlay_commands.h"
#include "graphics/overlays/picture_conversions.h"
#include "graphics/overlays/window_drawing.h"
#include "graphics/scene/scene_commands.h"
#include "graphics/scene/shake.h"
#include "graphics/sprites/sprite_commands.h"
#include "persist/log_files.h"
#include "persist/read_marks.h"
#include "persist/save_commands.h"
#include "program/engine.h"
#include "program/restart_commands.h"
#include "resources/archive_commands.h"
#include "shell/menu_script_commands.h"
#include "shell/version_box.h"
#include "sound/sound_commands.h"
#include "sound/sound_files.h"
#include "system_menu/system_menu_commands.h"
#include "text/lookback_commands.h"
#include "text/text_commands.h"
#include "waits/button_commands.h"
#include "waits/choice_commands.h"
#include "waits/input_commands.h"
#include "waits/traps.h"
#include "waits/wait_commands.h"

namespace velkan {
namespace {

// Value for the last column of a row whose command is found only while the definition block runs.
// Once that phase is over, findCommand answers null for such a name, as it does for a name that
// has no row at all. The constant exists so that the rows read as words instead of a bare true.
constexpr bool kDefinitionOnly = true;
// Value for rows found in both phases. It does not mean "after the definitions only":
// visibleIn(true) holds for every row, so a command such as mov can also be used inside the
// definition block. The table has no way to mark a command as barred from that block.
constexpr bool kGeneral = false;

// A handler of the script language, which takes only its part of the engine.
template <void (*handler)(ScriptEngine&)>
void language(Engine& engine) {
    // Passing the Engine where a ScriptEngine& is expected relies on an implicit conversion, which
    // needs the full definition of Engine; the table's header only declares it. Because the
    // handler is a template argument, each use, such as language<commandAdd>, becomes a plain
    // function of its own with the CommandHandler signature and can sit in a constant table.
    // Casting the handler's pointer instead would not do, since calling a function through a
    // pointer of another function type is undefined behaviour.
    handler(engine);
}

// A row per command: its name, its arguments' shape, its handler, its phase.
constexpr CommandEntry kCommands[] = {
    // Variables, aliases and arithmetic
    {"add", "set", language<commandAdd>, kGeneral},
    {"atoi", "% , s", language<commandAtoi>, kGeneral},
    {"dec", "%", language<commandDec>, kGeneral},
    {"div", "% , n", language<commandDiv>, kGeneral},
    {"inc", "%", language<commandInc>, kGeneral},
    {"intlimit", "n , n , n", language<commandIntlimit>, kDefinitionOnly},
    {"itoa", "$ , n", language<commandItoa>, kGeneral},
    {"len", "% , s", language<commandLen>, kGeneral},
    {"mod", "% , n", language<commandMod>, kGeneral},
    {"mov", "set", language<commandMov>, kGeneral},
    {"mov3", "% , n , n , n", language<commandMovSeveral<3>>, kGeneral},
    {"mov4", "% , n , n , n , n", language<commandMovSeveral<4>>, kGeneral},
    {"mov5", "% , n , n , n , n , n", language<commandMovSeveral<5>>, kGeneral},
    {"mov6", "% , n , n , n , n , n , n", language<commandMovSeveral<6>>, kGeneral},
    {"mov7", "% , n , n , n , n , n , n , n", language<commandMovSeveral<7>>, kGeneral},
    {"mov8", "% , n , n , n , n , n , n , n , n", language<commandMovSeveral<8>>, kGeneral},
    {"mov9", "% , n , n , n , n , n , n , n , n , n", language<commandMovSeveral<9>>, kGeneral},
    {"mov10", "% , n , n , n , n , n , n , n , n , n , n", language<commandMovSeveral<10>>,
     kGeneral},
    {"mul", "% , n", language<commandMul>, kGeneral},
    {"numalias", "numberalias", language<commandNumalias>, kDefinitionOnly},
    {"rnd", "% , n", language<commandRnd>, kGeneral},
    {"rnd2", "% , n , n", language<commandRnd2>, kGeneral},
    {"stralias", "textalias", language<commandStralias>, kDefinitionOnly},
    {"sub", "% , n", language<commandSub>, kGeneral},
    // Control flow
    {"cmp", "% , s , s", language<commandCmp>, kGeneral},
    {"end", "", language<commandEnd>, kGeneral},
    {"gosub", "l", language<commandGosub>, kGeneral},
    {"goto", "l", language<commandGoto>, kGeneral},
    {"if", "condition", language<commandIf>, kGeneral},
    {"jumpb", "", language<commandJumpb>, kGeneral},
    {"jumpf", "", language<commandJumpf>, kGeneral},
    {"notif", "condition", language<commandNotif>, kGeneral},
    {"return", "", language<commandReturn>, kGeneral},
    {"skip", "n", language<commandSkip>, kGeneral},
    {"tablegoto", "n , l ...", language<commandTablegoto>, kGeneral},
    // The end of the definition block
    {"game", "enddefinitions", commandGame, kDefinitionOnly},
    // Utility commands
    {"caption", "s", commandCaption, kGeneral},
    {"date", "% , % , %", commandDate, kGeneral},
    {"filecreate", "s", commandFilecreate, kGeneral},
    {"fileremove", "s", commandFileremove, kGeneral},
    {"getini", "$ , s , s , s", commandGetini, kGeneral},
    {"getreg", "$ , s , s", commandGetreg, kGeneral},
    {"getversion", "%", commandGetversion, kGeneral},
    {"mesbox", "s , s", commandMesbox, kGeneral},
    {"mousecursor", "cursor", commandMousecursor, kGeneral},
    {"shell", "s", commandShell, kGeneral},
    {"time", "% , % , %", commandTime, kGeneral},
    {"winexec", "s , n", commandWinexec, kGeneral},
    // Read marks and logs
    {"filelog", "", commandFilelog, kDefinitionOnly},
    {"kidokuskip", "", commandKidokuskip, kDefinitionOnly},
    {"labellog", "", commandLabellog, kDefinitionOnly},
    // Resource file access
    {"arc", "archive", commandArc, kDefinitionOnly},
    {"vka", "archiveset", commandVka, kDefinitionOnly},
    // Surfaces and picture decoding
    {"spi", "pictureplugin", commandSpi, kDefinitionOnly},
    // Image tags and picture loading
    {"noloaderror", "", commandNoloaderror, kDefinitionOnly},
    {"transmode", "word", commandTransmode, kDefinitionOnly},
    // Scene layers and composition
    {"bg", "background , e", commandBg, kGeneral},
    {"bgalia", "n , n , n , n", commandBgalia, kDefinitionOnly},
    {"cl", "slot , e", commandCl, kGeneral},
    {"humanz", "n", commandHumanz, kDefinitionOnly},
    {"ld", "slot , p , e", commandLd, kGeneral},
    {"mode_tilu", "", commandModeTilu, kDefinitionOnly},
    {"print", "e", commandPrint, kGeneral},
    {"repaint", "", commandRepaint, kGeneral},
    {"tal", "slot , n , e", commandTal, kGeneral},
    {"underline", "n", commandUnderline, kDefinitionOnly},
    {"windowback", "", commandWindowback, kDefinitionOnly},
    // Transition effects
    {"effect", "effectdef", commandEffect, kDefinitionOnly},
    {"effectblank", "n", commandEffectblank, kDefinitionOnly},
    {"windoweffect", "effectkind", commandWindoweffect, kGeneral},
    // Sprites
    {"allsphide", "", commandAllsphide, kGeneral},
    {"allspresume", "", commandAllspresume, kGeneral},
    {"amsp", "n , n , n [ , n", commandAmsp, kGeneral},
    {"cell", "n , n", commandCell, kGeneral},
    {"csp", "n", commandCsp, kGeneral},
    {"lsp", "n , p , n , n [ , n", commandLsp, kGeneral},
    {"lsph", "n , p , n , n [ , n", commandLsph, kGeneral},
    {"msp", "n , n , n [ , n", commandMsp, kGeneral},
    {"vsp", "n , n", commandVsp, kGeneral},
    // Picture filters and overlays
    {"bar", "n , n , n , n , n , n , n , #", commandBar, kGeneral},
    {"barclear", "", commandBarclear, kGeneral},
    {"blt", "n , n , n , n , n , n [ , n , n", commandBlt, kGeneral},
    {"bmpcut", "p , n , n", commandBmpcut, kGeneral},
    {"bw2a", "s", commandBw2a, kGeneral},
    {"bw2a2", "s", commandBw2a2, kGeneral},
    {"monocro", "tint", commandMonocro, kGeneral},
    {"nega", "n", commandNega, kGeneral},
    {"ofscpy", "", commandOfscpy, kGeneral},
    {"prnum", "n , n , n , n , n , n , #", commandPrnum, kGeneral},
    {"prnumclear", "", commandPrnumclear, kGeneral},
    // Screen shake
    {"quake", "n , n", commandQuake, kGeneral},
    {"quakex", "n , n", commandQuakex, kGeneral},
    {"quakey", "n , n", commandQuakey, kGeneral},
    // Text window and text output
    {"br", "", commandBr, kGeneral},
    {"clickstr", "s , n", commandClickstr, kDefinitionOnly},
    {"defaultfont", "s", commandDefaultfont, kDefinitionOnly},
    {"defaultspeed", "n , n , n", commandDefaultspeed, kDefinitionOnly},
    {"erasetextwindow", "n", commandErasetextwindow, kGeneral},
    {"getcursorpos", "% , %", commandGetcursorpos, kGeneral},
    {"getnextline", "% , %", commandGetnextline, kGeneral},
    {"ispage", "%", commandIspage, kGeneral},
    {"linkcolor", "n , n , n", commandLinkcolor, kDefinitionOnly},
    {"locate", "n , n", commandLocate, kGeneral},
    {"puttext", "s", commandPuttext, kGeneral},
    {"setwindow", "n , n , n , n , n , n , n , n , n , n , n , windowarea", commandSetwindow,
     kGeneral},
    {"setwindow2", "window", commandSetwindow2, kGeneral},
    {"texec", "", commandTexec, kGeneral},
    {"textclear", "", commandTextclear, kGeneral},
    {"textcommit", "", commandTextcommit, kGeneral},
    {"textgosub", "l", commandTextgosub, kDefinitionOnly},
    {"textmode", "n", commandTextmode, kGeneral},
    {"textoff", "", commandTextoff, kGeneral},
    {"texton", "", commandTexton, kGeneral},
    {"textspeed", "n", commandTextspeed, kGeneral},
    // Waiting and input events
    {"abssetcursor", "n , p , n , n", commandAbssetcursor, kGeneral},
    {"autoclick", "n", commandAutoclick, kGeneral},
    {"automode", "", commandAutomode, kDefinitionOnly},
    {"automode_time", "n", commandAutomodeTime, kDefinitionOnly},
    {"click", "", commandClick, kGeneral},
    {"clickpos", "% , %", commandClickpos, kGeneral},
    {"clickvoice", "file , file", commandClickvoice, kDefinitionOnly},
    {"delay", "n", commandDelay, kGeneral},
    {"gettimer", "%", commandGettimer, kGeneral},
    {"lr_trap", "trapcontrol", commandLrTrap, kGeneral},
    {"lr_trap2", "trapcontrol", commandLrTrap2, kGeneral},
    {"mode_ext", "", commandAutomode, kDefinitionOnly},
    {"resettimer", "", commandResettimer, kGeneral},
    {"setcursor", "n , p , n , n", commandSetcursor, kGeneral},
    {"skipoff", "", commandSkipoff, kGeneral},
    {"spwait", "n", commandSpwait, kGeneral},
    {"timertrap", "timedtrap", commandTimertrap, kGeneral},
    {"trap", "trapcontrol", commandTrap, kGeneral},
    {"trap2", "trapcontrol", commandTrap2, kGeneral},
    {"wait", "n", commandWait, kGeneral},
    {"waittimer", "n", commandWaittimer, kGeneral},
    // Choices
    {"csel", "choices", commandCsel, kGeneral},
    {"cselbtn", "n , n , n , n", commandCselbtn, kGeneral},
    {"cselgoto", "n", commandCselgoto, kGeneral},
    {"getcselnum", "%", commandGetcselnum, kGeneral},
    {"menuselectcolor", "# , # , #", commandMenuselectcolor, kDefinitionOnly},
    {"menuselectvoice", "file , file , file , file , file , file , file", commandMenuselectvoice,
     kDefinitionOnly},
    {"select", "choices", commandSelect, kGeneral},
    {"selectcolor", "# , #", commandSelectcolor, kDefinitionOnly},
    {"selectvoice", "file , file , file", commandSelectvoice, kDefinitionOnly},
    {"selgosub", "choices", commandSelgosub, kGeneral},
    {"selnum", "% , choicetexts", commandSelnum, kGeneral},
    // Buttons
    {"btn", "n , n , n , n , n , n , n", commandBtn, kGeneral},
    {"btncancel", "n", commandBtncancel, kGeneral},
    {"btndef", "buttonpicture", commandBtndef, kGeneral},
    {"btnnowindowerase", "", commandBtnnowindowerase, kDefinitionOnly},
    {"btntime", "n", commandBtntime, kGeneral},
    {"btntimer", "n", commandBtntime, kGeneral},
    {"btnwait", "%", commandBtnwait, kGeneral},
    {"btnwait2", "%", commandBtnwait2, kGeneral},
    {"getbtntimer", "%", commandGetbtntimer, kGeneral},
    {"maskbtn", "n", commandMaskbtn, kGeneral},
    {"selectbtnwait", "%", commandSelectbtnwait, kGeneral},
    {"spbtn", "n , n", commandSpbtn, kGeneral},
    {"tbtnwait", "%", commandTbtnwait, kGeneral},
    {"textbtnwait", "%", commandTextbtnwait, kGeneral},
    // Lookback
    {"lookbackbutton", "p , p , p , p", commandLookbackbutton, kDefinitionOnly},
    {"lookbackcolor", "#", commandLookbackcolor, kDefinitionOnly},
    {"lookbackflush", "", commandLookbackflush, kGeneral},
    {"lookbackoff", "", commandLookbackoff, kGeneral},
    {"lookbackon", "", commandLookbackon, kGeneral},
    {"lookbackvoice", "file", commandLookbackvoice, kDefinitionOnly},
    {"rlookback", "", commandRlookback, kDefinitionOnly},
    // System menu and system calls
    {"menusetwindow", "n , n , n , n , n , n [ , #", commandMenusetwindow, kDefinitionOnly},
    {"rgosub", "l", commandRgosub, kDefinitionOnly},
    {"rmenu", "menuitems", commandRmenu, kDefinitionOnly},
    {"rmode", "n", commandRmode, kGeneral},
    {"roff", "", commandRoff, kDefinitionOnly},
    {"savename", "s , s , s", commandSavename, kDefinitionOnly},
    {"systemcall", "word", commandSystemcall, kGeneral},
    // Text input dialogs
    {"input", "$ , s , s , n , n [ , n , n , n , n", commandInput, kGeneral},
    {"inputnum", "% , s [ , n , n , n , n", commandInputnum, kGeneral},
    {"inputstr", "$ , s , n , n [ , n , n , n , n", commandInputstr, kGeneral},
    // Save files
    {"loadgame", "n", commandLoadgame, kGeneral},
    {"savefileexist", "% , n", commandSavefileexist, kGeneral},
    {"savegame", "n", commandSavegame, kGeneral},
    {"savenumber", "n", commandSavenumber, kDefinitionOnly},
    {"saveoff", "", commandSaveoff, kGeneral},
    {"saveon", "", commandSaveon, kGeneral},
    // Global variables and environment file
    {"globalon", "", commandGlobalon, kDefinitionOnly},
    // Music and wave playback
    {"cdfadeout", "n", commandCdfadeout, kDefinitionOnly},
    {"play", "music", commandPlay, kGeneral},
    {"playonce", "music", commandPlayonce, kGeneral},
    {"playstop", "", commandPlaystop, kGeneral},
    {"stop", "", commandStop, kGeneral},
    {"wave", "file", commandWave, kGeneral},
    {"waveloop", "file", commandWaveloop, kGeneral},
    {"wavestop", "", commandWavestop, kGeneral},
    // Sound channels
    {"dsound", "", commandDsound, kDefinitionOnly},
    {"dwave", "n , file", commandDwave, kGeneral},
    {"dwaveload", "n , file", commandDwaveload, kGeneral},
    {"dwaveloop", "n , file", commandDwaveloop, kGeneral},
    {"dwaveplay", "n", commandDwaveplay, kGeneral},
    {"dwaveplayloop", "n", commandDwaveplayloop, kGeneral},
    {"dwavestop", "n", commandDwavestop, kGeneral},
    {"mode_wave_demo", "", commandModeWaveDemo, kDefinitionOnly},
    // MP3 and sound plug-ins
    {"mp3", "file", commandMp3, kGeneral},
    {"mp3loop", "file", commandMp3loop, kGeneral},
    {"soundpressplgin", "s", commandSoundpressplgin, kDefinitionOnly},
    // Movies
    {"avi", "file , n", commandAvi, kGeneral},
    {"mpegplay", "s", commandMpegplay, kGeneral},
    // Startup, reset and shutdown
    {"definereset", "", commandDefinereset, kGeneral},
    {"reset", "", commandReset, kGeneral},
    // Main window, menu and timers
    {"killmenu", "n", commandKillmenu, kDefinitionOnly},
    {"menu_automode", "", commandMenuAutomode, kGeneral},
    {"menu_click_def", "", commandMenuClickDef, kGeneral},
    {"menu_click_page", "", commandMenuClickPage, kGeneral},
    {"menu_full", "", commandMenuFull, kGeneral},
    {"menu_window", "", commandMenuWindow, kGeneral},
    {"versionstr", "s , s", commandVersionstr, kDefinitionOnly},
};

}  // namespace

// For callers that need the whole language, whatever the phase. The rows come in source order,
// grouped by subject and not sorted by name, so a caller must not binary-search them. Some
// handlers appear in two rows, as commandAutomode does for automode and mode_ext, so a handler
// does not identify a command; its name does.
std::span<const CommandEntry> commandTable() {
    // The array turns into a span that takes its length from the array's type, so an added row is
    // counted without a number to keep in step. The table lasts as long as the program, so the
    // span may be kept.
    return kCommands;
}

// Ignores the phase, which lets a caller tell a name that does not exist from one that is merely
// out of place: for effect this finds the row at any time, while findCommand gives null for it
// once the definition block is over. Letter case is not folded here, so the caller must lower it
// first; "Mov" finds nothing.
const CommandEntry* findCommandRow(std::string_view name) {
    // The lambda is called on the spot and its result kept in a static, so the index is built
    // once, on the first search, and later calls pay only for the lookup. The language makes sure
    // that this happens once even when two threads arrive together. Afterwards the index is const
    // and is only read, so searches need no lock of their own.
    static const auto byName = [] {
        // Neither names nor rows are copied. The keys are views of the string literals in the
        // table and the values point at its rows, which is sound because both last as long as the
        // program. A table built at run time in a local container would leave the index dangling.
        std::unordered_map<std::string_view, const CommandEntry*> index;
        // The loop variable has to be a reference: with a copy, &entry would be the address of a
        // local that is gone after each turn. emplace leaves an existing key alone, so if a name
        // were entered twice the first row would win, and the second could be seen by walking the
        // table but never found by name.
        for (const CommandEntry& entry : kCommands) index.emplace(entry.name, &entry);
        // Handing the map over to the static leaves its contents valid, since the keys and values
        // refer to the table and not to the map itself.
        return index;
    }();
    // Views are hashed and compared by their characters, not their addresses, so the name may be a
    // slice of the script's text without a terminating zero. It needs to live only for this call,
    // because the search does not store it.
    auto found = byName.find(name);
    // An unknown or empty name ends here as null, with no message, so reporting it is up to the
    // caller. A pointer that is found refers to the row in the table itself, may be kept, and must
    // not be deleted.
    return found == byName.end() ? nullptr : found->second;
}

// The caller says which phase the script is in; no phase is stored here. Take game, a
// definition-only row: with true it is found, while with false visibleIn works out false || !true,
// which is false, and the result is null. For mov, a general row, the same sum is false || !false,
// so it is found in either phase.
const CommandEntry* findCommand(std::string_view name, bool definitionPhase) {
    // Going through the other search keeps a single index and a single rule for matching names, so
    // the two functions cannot disagree about which row a name means.
    const CommandEntry* entry = findCommandRow(name);
    // The null test has to stand first, since && stops there and visibleIn is never called through
    // a null pointer. Null therefore has two meanings for the caller, no such command or not in
    // this phase, and findCommandRow separates them when a message should differ.
    return entry && entry->visibleIn(definitionPhase) ? entry : nullptr;
}

}  // namespace velkan
