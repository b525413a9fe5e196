/*
 * Asks fontconfig for scalable fonts and copies what it finds into InstalledFace values, so
 * callers hold no fontconfig objects. japaneseFaces() lists the matching fonts and sorts them
 * itself; the other two queries go through sortedFaces(), which keeps fontconfig's ranking and
 * filters it. facesOf() does the copying for both paths. The queries share the configuration
 * handle that the constructor sets up.
 */
#include "platform/fonts/fontconfig_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>
#include <tuple>

namespace velkan {
namespace {

// The string belongs to the pattern: copy it before the pattern is destroyed. Null when the
// property is missing or not a string.
const char* stringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch) return nullptr;
    return reinterpret_cast<const char*>(value);
}

// A face's English name where it has one, whatever the player's locale, so
// that a run's names do not change with it.
const char* familyOf(FcPattern* font) {
    FcChar8* family = nullptr;
    FcChar8* language = nullptr;
    // Names and their languages are parallel lists, so index i pairs them: with a ja name at 0 and
    // an en name at 1, the second is returned. Without an en entry the first name serves.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(language)) == "en") {
            return reinterpret_cast<const char*>(family);
        }
    }
    return stringOf(font, FC_FAMILY);
}

bool isMonospace(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    // The call leaves spacing alone when the font does not state one, so such a font counts as
    // proportional.
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing >= FC_DUAL;  // dual, mono and charcell
}

// A pattern that lists scalable Japanese faces, of `family` when not empty.
FcPattern* japaneseQuery(const std::string& family) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddBool(query, FC_SCALABLE, FcTrue);
    FcLangSet* japanese = FcLangSetCreate();
    FcLangSetAdd(japanese, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(query, FC_LANG, japanese);
    // The pattern keeps its own copy of the set. The pattern itself belongs to the caller.
    FcLangSetDestroy(japanese);
    if (!family.empty()) {
        FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    return query;
}

bool coversJapanese(FcPattern* font) {
    FcLangSet* languages = nullptr;
    FcBool scalable = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    return scalable && FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

std::vector<InstalledFace> facesOf(FcFontSet* fonts) {
    std::vector<InstalledFace> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const char* name = familyOf(font);
        const char* file = stringOf(font, FC_FILE);
        if (!name || !file) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        faces.push_back({name, file, index, isMonospace(font)});
    }
    return faces;
}

}  // namespace

// Null stands for fontconfig's current (system) configuration.
struct FontconfigFaces::Config {
    FcConfig* handle = nullptr;
    ~Config() {
        if (handle) FcConfigDestroy(handle);
    }
};

FontconfigFaces::FontconfigFaces(const std::string& onlyDirectory)
    : config_(std::make_unique<Config>()) {
    if (onlyDirectory.empty()) return;
    // A fresh configuration holds no system fonts, so a query can find just those of the
    // directory.
    config_->handle = FcConfigCreate();
    FcConfigAppFontAddDir(config_->handle, reinterpret_cast<const FcChar8*>(onlyDirectory.c_str()));
}

FontconfigFaces::~FontconfigFaces() = default;

std::vector<InstalledFace> FontconfigFaces::japaneseFaces(const std::string& family) const {
    FcPattern* query = japaneseQuery(family);
    // FcFontList fills in just the properties named here, and facesOf() reads them; without
    // FC_SPACING every face would pass for proportional.
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_SPACING, nullptr);
    FcFontSet* fonts = FcFontList(config_->handle, query, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);

    std::vector<InstalledFace> faces = facesOf(fonts);
    if (fonts) FcFontSetDestroy(fonts);
    // The index settles ties between faces of one collection file that share a family name.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
        return std::tie(a.family, a.file, a.index) < std::tie(b.family, b.file, b.index);
    });
    return faces;
}

namespace {

// Fontconfig's faces for the query, best first, as far as `keep` takes them.
template <typename Keep>
std::vector<InstalledFace> sortedFaces(FcConfig* config, FcPattern* query, Keep keep) {
    // FcFontSort expects both substitutions on the query first: the configuration's rules, then
    // the defaults. The query is used up in this function, so callers must not destroy it.
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, query, FcTrue, nullptr, &result);
    FcPatternDestroy(query);
    FcFontSet* kept = FcFontSetCreate();
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        if (!keep(sorted->fonts[i])) continue;
        // FcFontSetAdd takes over a reference, so one is added for kept; otherwise destroying both
        // sets would release the pattern twice.
        FcPatternReference(sorted->fonts[i]);
        FcFontSetAdd(kept, sorted->fonts[i]);
    }
    if (sorted) FcFontSetDestroy(sorted);
    std::vector<InstalledFace> faces = facesOf(kept);
    FcFontSetDestroy(kept);
    return faces;
}

}  // namespace

std::vector<InstalledFace> FontconfigFaces::japaneseFacesLike(const std::string& generic) const {
    return sortedFaces(config_->handle, japaneseQuery(generic), coversJapanese);
}

std::vector<InstalledFace> FontconfigFaces::facesWith(char32_t character,
                                                      const std::string& family) const {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, character);
    FcPatternAddCharSet(query, FC_CHARSET, characters);
    FcCharSetDestroy(characters);
    // The character in the query only influences the ranking, so faces that lack it must still be
    // filtered out, as must those that are not scalable.
    return sortedFaces(config_->handle, query, [character](FcPattern* font) {
        FcBool scalable = FcFalse;
        FcCharSet* has = nullptr;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        return scalable && FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
               FcCharSetHasChar(has, character);
    });
}

}  // namespace velkan
