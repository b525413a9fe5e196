#include "check/argument_patterns.h"

#include <unordered_map>

namespace velkan {
namespace {

struct Shape {
    std::string_view command;
    std::string_view pattern;
};

// Patterns are words read in order, separated by blanks:
//   n  number            s  string           l  label (must exist)
//   #  "#rrggbb"         %  numeric variable  $  string variable
//   p  picture name (tags read, files looked for)   file  a loose or archived file
//   music  "*track" or a file       set  a variable, then a value of its kind
//   e  the effect argument of the scene commands    word  a bare word
//   ,  a comma           [  the rest only when a comma follows
//   ...  the word before repeats while commas follow
// Other words name commands' own shapes (irregular_arguments.h,
// definition_arguments.h).
constexpr Shape kShapes[] = {
    // Variables, aliases and arithmetic
    {"add", "set"},
    {"atoi", "% , s"},
    {"dec", "%"},
    {"div", "% , n"},
    {"inc", "%"},
    {"intlimit", "n , n , n"},
    {"itoa", "$ , n"},
    {"len", "% , s"},
    {"mod", "% , n"},
    {"mov", "set"},
    {"mov3", "% , n , n , n"},
    {"mov4", "% , n , n , n , n"},
    {"mov5", "% , n , n , n , n , n"},
    {"mov6", "% , n , n , n , n , n , n"},
    {"mov7", "% , n , n , n , n , n , n , n"},
    {"mov8", "% , n , n , n , n , n , n , n , n"},
    {"mov9", "% , n , n , n , n , n , n , n , n , n"},
    {"mov10", "% , n , n , n , n , n , n , n , n , n , n"},
    {"mul", "% , n"},
    {"numalias", "numalias"},
    {"rnd", "% , n"},
    {"rnd2", "% , n , n"},
    {"stralias", "stralias"},
    {"sub", "% , n"},
    // Control flow
    {"cmp", "% , s , s"},
    {"end", ""},
    {"gosub", "l"},
    {"goto", "l"},
    {"if", "condition"},
    {"jumpb", ""},
    {"jumpf", ""},
    {"notif", "condition"},
    {"return", ""},
    {"skip", "n"},
    {"tablegoto", "n , l ..."},
    {"game", ""},
    // Utility commands
    {"caption", "s"},
    {"date", "% , % , %"},
    {"filecreate", "s"},
    {"fileremove", "s"},
    {"getini", "$ , s , s , s"},
    {"getreg", "$ , s , s"},
    {"getversion", "%"},
    {"mesbox", "s , s"},
    {"mousecursor", "cursor"},
    {"shell", "s"},
    {"time", "% , % , %"},
    {"winexec", "s , n"},
    // Read marks and logs
    {"filelog", ""},
    {"kidokuskip", ""},
    {"labellog", ""},
    // Resource file access
    {"arc", "arc"},
    {"vka", "vka"},
    // Pictures and the scene
    {"spi", "s"},
    {"noloaderror", ""},
    {"transmode", "word"},
    {"bg", "background , e"},
    {"bgalia", "n , n , n , n"},
    {"cl", "slot , e"},
    {"humanz", "n"},
    {"ld", "slot , p , e"},
    {"mode_tilu", ""},
    {"print", "e"},
    {"repaint", ""},
    {"tal", "slot , n , e"},
    {"underline", "n"},
    {"windowback", ""},
    // Transition effects
    {"effect", "effectdef"},
    {"effectblank", "n"},
    {"windoweffect", "effectkind"},
    // Sprites
    {"allsphide", ""},
    {"allspresume", ""},
    {"amsp", "n , n , n [ , n"},
    {"cell", "n , n"},
    {"csp", "n"},
    {"lsp", "n , p , n , n [ , n"},
    {"lsph", "n , p , n , n [ , n"},
    {"msp", "n , n , n [ , n"},
    {"vsp", "n , n"},
    // Picture filters and overlays
    {"bar", "n , n , n , n , n , n , n , #"},
    {"barclear", ""},
    {"blt", "n , n , n , n , n , n [ , n , n"},
    {"bmpcut", "p , n , n"},
    {"bw2a", "s"},
    {"bw2a2", "s"},
    {"monocro", "monocro"},
    {"nega", "n"},
    {"ofscpy", ""},
    {"prnum", "n , n , n , n , n , n , #"},
    {"prnumclear", ""},
    {"quake", "n , n"},
    {"quakex", "n , n"},
    {"quakey", "n , n"},
    // Text window and text output
    {"br", ""},
    {"clickstr", "s , n"},
    {"defaultfont", "s"},
    {"defaultspeed", "n , n , n"},
    {"erasetextwindow", "n"},
    {"getcursorpos", "% , %"},
    {"getnextline", "% , %"},
    {"ispage", "%"},
    {"linkcolor", "n , n , n"},
    {"locate", "n , n"},
    {"puttext", "s"},
    {"setwindow", "n , n , n , n , n , n , n , n , n , n , n , windowarea"},
    {"setwindow2", "window"},
    {"texec", ""},
    {"textclear", ""},
    {"textcommit", ""},
    {"textgosub", "l"},
    {"textmode", "n"},
    {"textoff", ""},
    {"texton", ""},
    {"textspeed", "n"},
    // Waiting and input events
    {"abssetcursor", "n , p , n , n"},
    {"autoclick", "n"},
    {"automode", ""},
    {"automode_time", "n"},
    {"click", ""},
    {"clickpos", "% , %"},
    {"clickvoice", "file , file"},
    {"delay", "n"},
    {"gettimer", "%"},
    {"lr_trap", "trap"},
    {"lr_trap2", "trap"},
    {"mode_ext", ""},
    {"resettimer", ""},
    {"setcursor", "n , p , n , n"},
    {"skipoff", ""},
    {"spwait", "n"},
    {"timertrap", "timertrap"},
    {"trap", "trap"},
    {"trap2", "trap"},
    {"wait", "n"},
    {"waittimer", "n"},
    // Choices
    {"csel", "choices"},
    {"cselbtn", "n , n , n , n"},
    {"cselgoto", "n"},
    {"getcselnum", "%"},
    {"menuselectcolor", "# , # , #"},
    {"menuselectvoice", "file , file , file , file , file , file , file"},
    {"select", "choices"},
    {"selectcolor", "# , #"},
    {"selectvoice", "file , file , file"},
    {"selgosub", "choices"},
    {"selnum", "% , choicetexts"},
    // Buttons
    {"btn", "n , n , n , n , n , n , n"},
    {"btncancel", "n"},
    {"btndef", "buttonpicture"},
    {"btnnowindowerase", ""},
    {"btntime", "n"},
    {"btntimer", "n"},
    {"btnwait", "%"},
    {"btnwait2", "%"},
    {"getbtntimer", "%"},
    {"maskbtn", "n"},
    {"selectbtnwait", "%"},
    {"spbtn", "n , n"},
    {"tbtnwait", "%"},
    {"textbtnwait", "%"},
    // Lookback
    {"lookbackbutton", "p , p , p , p"},
    {"lookbackcolor", "#"},
    {"lookbackflush", ""},
    {"lookbackoff", ""},
    {"lookbackon", ""},
    {"lookbackvoice", "file"},
    {"rlookback", ""},
    // System menu and system calls
    {"menusetwindow", "n , n , n , n , n , n [ , #"},
    {"rgosub", "l"},
    {"rmenu", "rmenu"},
    {"rmode", "n"},
    {"roff", ""},
    {"savename", "s , s , s"},
    {"systemcall", "word"},
    // Text input dialogs
    {"input", "$ , s , s , n , n [ , n , n , n , n"},
    {"inputnum", "% , s [ , n , n , n , n"},
    {"inputstr", "$ , s , n , n [ , n , n , n , n"},
    // Save files and global variables
    {"loadgame", "n"},
    {"savefileexist", "% , n"},
    {"savegame", "n"},
    {"savenumber", "n"},
    {"saveoff", ""},
    {"saveon", ""},
    {"globalon", ""},
    // Music, waves and sound channels
    {"cdfadeout", "n"},
    {"play", "music"},
    {"playonce", "music"},
    {"playstop", ""},
    {"stop", ""},
    {"wave", "file"},
    {"waveloop", "file"},
    {"wavestop", ""},
    {"dsound", ""},
    {"dwave", "n , file"},
    {"dwaveload", "n , file"},
    {"dwaveloop", "n , file"},
    {"dwaveplay", "n"},
    {"dwaveplayloop", "n"},
    {"dwavestop", "n"},
    {"mode_wave_demo", ""},
    {"mp3", "file"},
    {"mp3loop", "file"},
    {"soundpressplgin", "s"},
    // Movies
    {"avi", "file , n"},
    {"mpegplay", "s"},
    // Start-up, reset, the window and its menu
    {"definereset", ""},
    {"reset", ""},
    {"killmenu", "n"},
    {"menu_automode", ""},
    {"menu_click_def", ""},
    {"menu_click_page", ""},
    {"menu_full", ""},
    {"menu_window", ""},
    {"versionstr", "s , s"},
};

}  // namespace

std::optional<std::string_view> argumentPattern(std::string_view command) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, std::string_view> index;
        for (const Shape& shape : kShapes) index.emplace(shape.command, shape.pattern);
        return index;
    }();
    auto found = byName.find(command);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

}  // namespace velkan
