#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonts/fontconfig_faces.h"

namespace velkan {

// Turns the face names of scripts and menus into installed faces. The Windows
// faces scripts name ("ＭＳ 明朝", "MS Gothic", ...) are seldom installed: a
// Mincho name falls back to the monospace Japanese face fontconfig prefers
// for serif text; it, and every other name that is not an installed Japanese
// face, else to IPAGothic, else to the one preferred for sans-serif text,
// else to any scalable monospace face covering Japanese. A proportional
// request takes the named face only when it is proportional itself, and
// otherwise a proportional face of the same kind (IPAPMincho or IPAPGothic
// first, then the one preferred for serif or sans-serif text), before the
// monospace one.
class FaceResolver {
public:
    explicit FaceResolver(const FontconfigFaces& faces) : faces_(faces) {}

    // Null when no installed face can draw Japanese. Each name is looked up
    // once for each pitch; later calls give the same face.
    const InstalledFace* resolve(const std::string& sjisName, bool proportional = false);

private:
    std::optional<InstalledFace> choose(const std::string& sjisName) const;
    std::optional<InstalledFace> chooseProportional(const std::string& sjisName) const;
    std::optional<InstalledFace> fallback() const;
    static std::optional<InstalledFace> firstMonospace(const std::vector<InstalledFace>& faces);

    const FontconfigFaces& faces_;
    std::map<std::pair<std::string, bool>, std::optional<InstalledFace>> chosen_;
};

// The font menu's faces: installed scalable monospace faces covering Japanese,
// each family once, in name order, as Shift-JIS. A name that Shift-JIS cannot
// spell is left out, since no script or menu could ask for it.
std::vector<std::string> monospaceJapaneseFaceNames(const FontconfigFaces& faces);

}  // namespace velkan
