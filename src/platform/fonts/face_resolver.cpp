/*
 * Maps a Shift-JIS face name and a pitch to one installed face through a chain of ever looser
 * searches. resolve() remembers each outcome in chosen_ and runs chooseProportional() or choose()
 * for a new pair; the proportional search ends in choose(), which ends in fallback(). The last
 * function builds a list of family names from the same font source.
 */
#include "platform/fonts/face_resolver.h"

#include <algorithm>
#include <cctype>

#include "base/encoding.h"

namespace velkan {
namespace {

constexpr const char* kPreferredFallback = "IPAGothic";
constexpr const char* kPreferredProportional = "IPAPGothic";
constexpr const char* kPreferredProportionalMincho = "IPAPMincho";

// Mincho faces ("ＭＳ 明朝", "MS Mincho") stand in for serif ones.
bool namesMincho(const std::string& utf8Name) {
    std::string lowered = utf8Name;
    // The unsigned char parameter matters: tolower() is undefined for negative values, which UTF-8
    // bytes can be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lowered.find("mincho") != std::string::npos || lowered.find("明朝") != std::string::npos;
}

std::optional<InstalledFace> firstOfPitch(const std::vector<InstalledFace>& faces, bool monospace) {
    auto it = std::find_if(faces.begin(), faces.end(), [monospace](const InstalledFace& face) {
        return face.monospace == monospace;
    });
    if (it == faces.end()) return std::nullopt;
    return *it;
}

}  // namespace

const InstalledFace* FaceResolver::resolve(const std::string& sjisName, bool proportional) {
    const auto key = std::make_pair(sjisName, proportional);
    auto it = chosen_.find(key);
    // An empty result is stored too, so a name without a face is searched for once. The pointer
    // returned stays good as long as the resolver, since map nodes do not move and entries are not
    // erased.
    if (it == chosen_.end()) {
        it = chosen_.emplace(key, proportional ? chooseProportional(sjisName) : choose(sjisName))
                 .first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<InstalledFace> FaceResolver::chooseProportional(const std::string& sjisName) const {
    std::string name = sjisToUtf8(sjisName);
    if (!name.empty()) {
        if (auto named = firstOfPitch(faces_.japaneseFaces(name), false)) return named;
    }
    const bool mincho = namesMincho(name);
    const char* preferred = mincho ? kPreferredProportionalMincho : kPreferredProportional;
    if (auto face = firstOfPitch(faces_.japaneseFaces(preferred), false)) return face;
    if (auto like =
            firstOfPitch(faces_.japaneseFacesLike(mincho ? "serif" : "sans-serif"), false)) {
        return like;
    }
    // A named face that is monospace was passed over above, but choose() takes it here before
    // other monospace faces.
    return choose(sjisName);
}

std::optional<InstalledFace> FaceResolver::choose(const std::string& sjisName) const {
    // An empty family would list every face.
    if (sjisName.empty()) return fallback();
    std::string name = sjisToUtf8(sjisName);
    auto named = faces_.japaneseFaces(name);
    // The pitch is not checked here: an installed face asked for by name wins even when it is
    // proportional.
    if (!named.empty()) return named.front();
    if (namesMincho(name)) {
        if (auto serif = firstMonospace(faces_.japaneseFacesLike("serif"))) return serif;
    }
    return fallback();
}

std::optional<InstalledFace> FaceResolver::firstMonospace(const std::vector<InstalledFace>& faces) {
    return firstOfPitch(faces, true);
}

std::optional<InstalledFace> FaceResolver::fallback() const {
    if (auto preferred = firstMonospace(faces_.japaneseFaces(kPreferredFallback))) return preferred;
    if (auto sans = firstMonospace(faces_.japaneseFacesLike("sans-serif"))) return sans;
    return firstMonospace(faces_.japaneseFaces());
}

std::vector<std::string> monospaceJapaneseFaceNames(const FontconfigFaces& faces) {
    std::vector<std::string> names;
    std::string previousFamily;
    for (const InstalledFace& face : faces.japaneseFaces()) {
        // A proportional face is skipped before previousFamily is set, so it does not hide a
        // monospace face of the same family after it.
        if (!face.monospace || face.family == previousFamily) continue;
        previousFamily = face.family;
        std::string sjis = utf8ToSjis(face.family);
        if (sjisToUtf8(sjis) == face.family) names.push_back(std::move(sjis));
    }
    return names;
}

}  // namespace velkan
