#pragma once
#include <string>

namespace velkan {

// Destroying the main window ends the run: these unwind to the top of the
// program, which runs shutDown. Nothing after the throw runs.

// A reported error; the process exits with status 1.
struct FatalScriptError {
    std::string title;  // Shift-JIS, as shown
    std::string text;   // the whole message box text
};

// `end` or a confirmed close; exit status 0.
struct ProgramEnd {};

}  // namespace velkan
