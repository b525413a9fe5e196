#pragma once
#include <memory>
#include <string>
#include <vector>

namespace velkan {

// One scalable face of an installed font file.
struct InstalledFace {
    std::string family;  // its first family name, UTF-8
    std::string file;
    int index = 0;           // the face within a collection file
    bool monospace = false;  // one width, or half and full widths
};

// The installed faces that can draw Japanese: the system's font set, or only
// the fonts of one directory when given (tests use that to have none).
class FontconfigFaces {
public:
    explicit FontconfigFaces(const std::string& onlyDirectory = {});
    ~FontconfigFaces();
    FontconfigFaces(const FontconfigFaces&) = delete;
    FontconfigFaces& operator=(const FontconfigFaces&) = delete;

    // Scalable faces covering Japanese, of one family (any when empty; compared
    // ignoring case and blanks), ordered by family and file so that choices do
    // not depend on the order of fontconfig's caches.
    std::vector<InstalledFace> japaneseFaces(const std::string& family = {}) const;
    // Scalable faces covering Japanese in fontconfig's order of preference for
    // a generic family ("serif", "sans-serif"), as the system configures it.
    std::vector<InstalledFace> japaneseFacesLike(const std::string& generic) const;
    // Scalable faces that have a glyph for the character, the ones most like
    // `family` first, as fontconfig orders them.
    std::vector<InstalledFace> facesWith(char32_t character, const std::string& family) const;

private:
    struct Config;
    std::unique_ptr<Config> config_;
};

}  // namespace velkan
