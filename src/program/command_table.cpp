#include "program/command_table.h"

#include <unordered_map>

#include "commands/date_time_commands.h"
#include "commands/file_commands.h"
#include "commands/game_command.h"
#include "commands/lookup_commands.h"
#include "commands/mouse_cursor.h"
#include "commands/program_commands.h"
#include "commands/version_command.h"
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
#include "persist/log_commands.h"
#include "persist/save_commands.h"
#include "program/restart_commands.h"
#include "resources/archive_commands.h"
#include "shell/menu_script_commands.h"
#include "shell/version_box.h"
#include "sound/sound_commands.h"
#include "sound/sound_press.h"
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

constexpr bool kDefinitionOnly = true;
constexpr bool kGeneral = false;

constexpr CommandEntry kCommands[] = {
    // Variables, aliases and arithmetic
    {"add", commandAdd, kGeneral},
    {"atoi", commandAtoi, kGeneral},
    {"dec", commandDec, kGeneral},
    {"div", commandDiv, kGeneral},
    {"inc", commandInc, kGeneral},
    {"intlimit", commandIntlimit, kDefinitionOnly},
    {"itoa", commandItoa, kGeneral},
    {"len", commandLen, kGeneral},
    {"mod", commandMod, kGeneral},
    {"mov", commandMov, kGeneral},
    {"mov3", commandMovSeveral<3>, kGeneral},
    {"mov4", commandMovSeveral<4>, kGeneral},
    {"mov5", commandMovSeveral<5>, kGeneral},
    {"mov6", commandMovSeveral<6>, kGeneral},
    {"mov7", commandMovSeveral<7>, kGeneral},
    {"mov8", commandMovSeveral<8>, kGeneral},
    {"mov9", commandMovSeveral<9>, kGeneral},
    {"mov10", commandMovSeveral<10>, kGeneral},
    {"mul", commandMul, kGeneral},
    {"numalias", commandNumalias, kDefinitionOnly},
    {"rnd", commandRnd, kGeneral},
    {"rnd2", commandRnd2, kGeneral},
    {"stralias", commandStralias, kDefinitionOnly},
    {"sub", commandSub, kGeneral},
    // Control flow
    {"cmp", commandCmp, kGeneral},
    {"end", commandEnd, kGeneral},
    {"gosub", commandGosub, kGeneral},
    {"goto", commandGoto, kGeneral},
    {"if", commandIf, kGeneral},
    {"jumpb", commandJumpb, kGeneral},
    {"jumpf", commandJumpf, kGeneral},
    {"notif", commandNotif, kGeneral},
    {"return", commandReturn, kGeneral},
    {"skip", commandSkip, kGeneral},
    {"tablegoto", commandTablegoto, kGeneral},
    // The end of the definition block
    {"game", commandGame, kDefinitionOnly},
    // Utility commands
    {"caption", commandCaption, kGeneral},
    {"date", commandDate, kGeneral},
    {"filecreate", commandFilecreate, kGeneral},
    {"fileremove", commandFileremove, kGeneral},
    {"getini", commandGetini, kGeneral},
    {"getreg", commandGetreg, kGeneral},
    {"getversion", commandGetversion, kGeneral},
    {"mesbox", commandMesbox, kGeneral},
    {"mousecursor", commandMousecursor, kGeneral},
    {"shell", commandShell, kGeneral},
    {"time", commandTime, kGeneral},
    {"winexec", commandWinexec, kGeneral},
    // Read marks and logs
    {"filelog", commandFilelog, kDefinitionOnly},
    {"kidokuskip", commandKidokuskip, kDefinitionOnly},
    {"labellog", commandLabellog, kDefinitionOnly},
    // Resource file access
    {"arc", commandArc, kDefinitionOnly},
    {"vka", commandVka, kDefinitionOnly},
    // Surfaces and picture decoding
    {"spi", commandSpi, kDefinitionOnly},
    // Image tags and picture loading
    {"noloaderror", commandNoloaderror, kDefinitionOnly},
    {"transmode", commandTransmode, kDefinitionOnly},
    // Scene layers and composition
    {"bg", commandBg, kGeneral},
    {"bgalia", commandBgalia, kDefinitionOnly},
    {"cl", commandCl, kGeneral},
    {"humanz", commandHumanz, kDefinitionOnly},
    {"ld", commandLd, kGeneral},
    {"mode_tilu", commandModeTilu, kDefinitionOnly},
    {"print", commandPrint, kGeneral},
    {"repaint", commandRepaint, kGeneral},
    {"tal", commandTal, kGeneral},
    {"underline", commandUnderline, kDefinitionOnly},
    {"windowback", commandWindowback, kDefinitionOnly},
    // Transition effects
    {"effect", commandEffect, kDefinitionOnly},
    {"effectblank", commandEffectblank, kDefinitionOnly},
    {"windoweffect", commandWindoweffect, kGeneral},
    // Sprites
    {"allsphide", commandAllsphide, kGeneral},
    {"allspresume", commandAllspresume, kGeneral},
    {"amsp", commandAmsp, kGeneral},
    {"cell", commandCell, kGeneral},
    {"csp", commandCsp, kGeneral},
    {"lsp", commandLsp, kGeneral},
    {"lsph", commandLsph, kGeneral},
    {"msp", commandMsp, kGeneral},
    {"vsp", commandVsp, kGeneral},
    // Picture filters and overlays
    {"bar", commandBar, kGeneral},
    {"barclear", commandBarclear, kGeneral},
    {"blt", commandBlt, kGeneral},
    {"bmpcut", commandBmpcut, kGeneral},
    {"bw2a", commandBw2a, kGeneral},
    {"bw2a2", commandBw2a2, kGeneral},
    {"monocro", commandMonocro, kGeneral},
    {"nega", commandNega, kGeneral},
    {"ofscpy", commandOfscpy, kGeneral},
    {"prnum", commandPrnum, kGeneral},
    {"prnumclear", commandPrnumclear, kGeneral},
    // Screen shake
    {"quake", commandQuake, kGeneral},
    {"quakex", commandQuakex, kGeneral},
    {"quakey", commandQuakey, kGeneral},
    // Text window and text output
    {"br", commandBr, kGeneral},
    {"clickstr", commandClickstr, kDefinitionOnly},
    {"defaultfont", commandDefaultfont, kDefinitionOnly},
    {"defaultspeed", commandDefaultspeed, kDefinitionOnly},
    {"erasetextwindow", commandErasetextwindow, kGeneral},
    {"getcursorpos", commandGetcursorpos, kGeneral},
    {"getnextline", commandGetnextline, kGeneral},
    {"ispage", commandIspage, kGeneral},
    {"linkcolor", commandLinkcolor, kDefinitionOnly},
    {"locate", commandLocate, kGeneral},
    {"puttext", commandPuttext, kGeneral},
    {"setwindow", commandSetwindow, kGeneral},
    {"setwindow2", commandSetwindow2, kGeneral},
    {"texec", commandTexec, kGeneral},
    {"textclear", commandTextclear, kGeneral},
    {"textcommit", commandTextcommit, kGeneral},
    {"textgosub", commandTextgosub, kDefinitionOnly},
    {"textmode", commandTextmode, kGeneral},
    {"textoff", commandTextoff, kGeneral},
    {"texton", commandTexton, kGeneral},
    {"textspeed", commandTextspeed, kGeneral},
    // Waiting and input events
    {"abssetcursor", commandAbssetcursor, kGeneral},
    {"autoclick", commandAutoclick, kGeneral},
    {"automode", commandAutomode, kDefinitionOnly},
    {"automode_time", commandAutomodeTime, kDefinitionOnly},
    {"click", commandClick, kGeneral},
    {"clickpos", commandClickpos, kGeneral},
    {"clickvoice", commandClickvoice, kDefinitionOnly},
    {"delay", commandDelay, kGeneral},
    {"gettimer", commandGettimer, kGeneral},
    {"lr_trap", commandLrTrap, kGeneral},
    {"lr_trap2", commandLrTrap2, kGeneral},
    {"mode_ext", commandAutomode, kDefinitionOnly},
    {"resettimer", commandResettimer, kGeneral},
    {"setcursor", commandSetcursor, kGeneral},
    {"skipoff", commandSkipoff, kGeneral},
    {"spwait", commandSpwait, kGeneral},
    {"timertrap", commandTimertrap, kGeneral},
    {"trap", commandTrap, kGeneral},
    {"trap2", commandTrap2, kGeneral},
    {"wait", commandWait, kGeneral},
    {"waittimer", commandWaittimer, kGeneral},
    // Choices
    {"csel", commandCsel, kGeneral},
    {"cselbtn", commandCselbtn, kGeneral},
    {"cselgoto", commandCselgoto, kGeneral},
    {"getcselnum", commandGetcselnum, kGeneral},
    {"menuselectcolor", commandMenuselectcolor, kDefinitionOnly},
    {"menuselectvoice", commandMenuselectvoice, kDefinitionOnly},
    {"select", commandSelect, kGeneral},
    {"selectcolor", commandSelectcolor, kDefinitionOnly},
    {"selectvoice", commandSelectvoice, kDefinitionOnly},
    {"selgosub", commandSelgosub, kGeneral},
    {"selnum", commandSelnum, kGeneral},
    // Buttons
    {"btn", commandBtn, kGeneral},
    {"btncancel", commandBtncancel, kGeneral},
    {"btndef", commandBtndef, kGeneral},
    {"btnnowindowerase", commandBtnnowindowerase, kDefinitionOnly},
    {"btntime", commandBtntime, kGeneral},
    {"btntimer", commandBtntime, kGeneral},
    {"btnwait", commandBtnwait, kGeneral},
    {"btnwait2", commandBtnwait2, kGeneral},
    {"getbtntimer", commandGetbtntimer, kGeneral},
    {"maskbtn", commandMaskbtn, kGeneral},
    {"selectbtnwait", commandSelectbtnwait, kGeneral},
    {"spbtn", commandSpbtn, kGeneral},
    {"tbtnwait", commandTbtnwait, kGeneral},
    {"textbtnwait", commandTextbtnwait, kGeneral},
    // Lookback
    {"lookbackbutton", commandLookbackbutton, kDefinitionOnly},
    {"lookbackcolor", commandLookbackcolor, kDefinitionOnly},
    {"lookbackflush", commandLookbackflush, kGeneral},
    {"lookbackoff", commandLookbackoff, kGeneral},
    {"lookbackon", commandLookbackon, kGeneral},
    {"lookbackvoice", commandLookbackvoice, kDefinitionOnly},
    {"rlookback", commandRlookback, kDefinitionOnly},
    // System menu and system calls
    {"menusetwindow", commandMenusetwindow, kDefinitionOnly},
    {"rgosub", commandRgosub, kDefinitionOnly},
    {"rmenu", commandRmenu, kDefinitionOnly},
    {"rmode", commandRmode, kGeneral},
    {"roff", commandRoff, kDefinitionOnly},
    {"savename", commandSavename, kDefinitionOnly},
    {"systemcall", commandSystemcall, kGeneral},
    // Text input dialogs
    {"input", commandInput, kGeneral},
    {"inputnum", commandInputnum, kGeneral},
    {"inputstr", commandInputstr, kGeneral},
    // Save files
    {"loadgame", commandLoadgame, kGeneral},
    {"savefileexist", commandSavefileexist, kGeneral},
    {"savegame", commandSavegame, kGeneral},
    {"savenumber", commandSavenumber, kDefinitionOnly},
    {"saveoff", commandSaveoff, kGeneral},
    {"saveon", commandSaveon, kGeneral},
    // Global variables and environment file
    {"globalon", commandGlobalon, kDefinitionOnly},
    // Music and wave playback
    {"cdfadeout", commandCdfadeout, kDefinitionOnly},
    {"play", commandPlay, kGeneral},
    {"playonce", commandPlayonce, kGeneral},
    {"playstop", commandPlaystop, kGeneral},
    {"stop", commandStop, kGeneral},
    {"wave", commandWave, kGeneral},
    {"waveloop", commandWaveloop, kGeneral},
    {"wavestop", commandWavestop, kGeneral},
    // Sound channels
    {"dsound", commandDsound, kDefinitionOnly},
    {"dwave", commandDwave, kGeneral},
    {"dwaveload", commandDwaveload, kGeneral},
    {"dwaveloop", commandDwaveloop, kGeneral},
    {"dwaveplay", commandDwaveplay, kGeneral},
    {"dwaveplayloop", commandDwaveplayloop, kGeneral},
    {"dwavestop", commandDwavestop, kGeneral},
    {"mode_wave_demo", commandModeWaveDemo, kDefinitionOnly},
    // MP3 and sound plug-ins
    {"mp3", commandMp3, kGeneral},
    {"mp3loop", commandMp3loop, kGeneral},
    {"soundpressplgin", commandSoundpressplgin, kDefinitionOnly},
    // Movies
    {"avi", commandAvi, kGeneral},
    {"mpegplay", commandMpegplay, kGeneral},
    // Startup, reset and shutdown
    {"definereset", commandDefinereset, kGeneral},
    {"reset", commandReset, kGeneral},
    // Main window, menu and timers
    {"killmenu", commandKillmenu, kDefinitionOnly},
    {"menu_automode", commandMenuAutomode, kGeneral},
    {"menu_click_def", commandMenuClickDef, kGeneral},
    {"menu_click_page", commandMenuClickPage, kGeneral},
    {"menu_full", commandMenuFull, kGeneral},
    {"menu_window", commandMenuWindow, kGeneral},
    {"versionstr", commandVersionstr, kDefinitionOnly},
};

}  // namespace

std::span<const CommandEntry> commandTable() {
    return kCommands;
}

const CommandEntry* findCommand(std::string_view name, bool definitionPhase) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const CommandEntry*> index;
        for (const CommandEntry& entry : kCommands) index.emplace(entry.name, &entry);
        return index;
    }();
    auto found = byName.find(name);
    if (found == byName.end()) return nullptr;
    const CommandEntry* entry = found->second;
    return (definitionPhase || !entry->definitionOnly) ? entry : nullptr;
}

}  // namespace velkan
