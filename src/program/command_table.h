#pragma once
#include <span>
#include <string_view>

namespace velkan {

struct Engine;

using CommandHandler = void (*)(Engine& engine);

// One command of the language: what runs it and what `--check` reads.
struct CommandEntry {
    std::string_view name;
    // The shape of the arguments: words read in order, separated by blanks:
    //   n  number            s  string           l  label (must exist)
    //   #  "#rrggbb"         %  numeric variable  $  string variable
    //   p  picture name (tags read, files looked for)   file  a loose or archived file
    //   music  "*track" or a file       set  a variable, then a value of its kind
    //   e  the effect argument of the scene commands    word  a bare word
    //   ,  a comma           [  the rest only when a comma follows
    //   ...  the word before repeats while commas follow
    // Other words name commands' own shapes (check/irregular_arguments.h,
    // check/definition_arguments.h).
    std::string_view pattern;
    CommandHandler handler;
    bool definitionOnly;  // found only while the definition block runs

    // Whether a script in that phase can run it.
    bool visibleIn(bool definitionPhase) const { return definitionPhase || !definitionOnly; }
};

// Every command of the language, built or not, each name once.
std::span<const CommandEntry> commandTable();

// The entry of that exact lower-case name in either phase, or null.
const CommandEntry* findCommandRow(std::string_view name);

// The entry of that exact lower-case name if the phase can see it, or null.
const CommandEntry* findCommand(std::string_view name, bool definitionPhase);

}  // namespace velkan
