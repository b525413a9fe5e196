/*
 * Reduces the sorted list of Japanese faces to one Shift-JIS name per monospace family.
 */
#include "platform/fonts/font_list.h"

#include "base/encoding.h"

namespace velkan {

std::vector<std::string> monospaceJapaneseFaceNames(const FontconfigFaces& faces) {
    std::vector<std::string> names;
    std::string previousFamily;
    for (const InstalledFace& face : faces.japaneseFaces()) {
        // Comparing with the previous name is enough, since the faces come sorted by family.
        if (!face.monospace || face.family == previousFamily) continue;
        previousFamily = face.family;
        std::string sjis = utf8ToSjis(face.family);
        if (sjisToUtf8(sjis) == face.family) names.push_back(std::move(sjis));
    }
    return names;
}

}  // namespace velkan
