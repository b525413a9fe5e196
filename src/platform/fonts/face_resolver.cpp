#include "platform/fonts/face_resolver.h"

#include <algorithm>

#include "base/encoding.h"

namespace velkan {
namespace {
constexpr const char* kPreferredFallback = "IPAGothic";
}

const InstalledFace* FaceResolver::resolve(const std::string& sjisName) {
    auto it = chosen_.find(sjisName);
    if (it == chosen_.end()) it = chosen_.emplace(sjisName, choose(sjisName)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<InstalledFace> FaceResolver::choose(const std::string& sjisName) const {
    // An empty family would list every face.
    if (sjisName.empty()) return fallback();
    auto named = faces_.japaneseFaces(sjisToUtf8(sjisName));
    if (!named.empty()) return named.front();
    return fallback();
}

std::optional<InstalledFace> FaceResolver::fallback() const {
    auto preferred = faces_.japaneseFaces(kPreferredFallback);
    auto monospace = [](const InstalledFace& face) { return face.monospace; };
    auto it = std::find_if(preferred.begin(), preferred.end(), monospace);
    if (it != preferred.end()) return *it;
    auto all = faces_.japaneseFaces();
    it = std::find_if(all.begin(), all.end(), monospace);
    if (it != all.end()) return *it;
    return std::nullopt;
}

std::vector<std::string> monospaceJapaneseFaceNames(const FontconfigFaces& faces) {
    std::vector<std::string> names;
    std::string previousFamily;
    for (const InstalledFace& face : faces.japaneseFaces()) {
        if (!face.monospace || face.family == previousFamily) continue;
        previousFamily = face.family;
        std::string sjis = utf8ToSjis(face.family);
        if (sjisToUtf8(sjis) == face.family) names.push_back(std::move(sjis));
    }
    return names;
}

}  // namespace velkan
