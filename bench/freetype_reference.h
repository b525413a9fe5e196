#pragma once
// The bare library the glyph benchmarks are measured against: FreeType with
// the face velkan picks for a name, rendering outlines as our rasteriser does.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "platform/fonts/face_resolver.h"
#include "platform/fonts/fontconfig_faces.h"

namespace velkan::bench {

class ReferenceFace {
public:
    // `faceName` in Shift-JIS, as a script names it; opened at `pixels` square.
    ReferenceFace(const std::string& faceName, int pixels) {
        FontconfigFaces installed;
        FaceResolver resolver(installed);
        const InstalledFace* found = resolver.resolve(faceName);
        if (!found || FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, found->file.c_str(), found->index, &face_) != 0) return;
        FT_Set_Pixel_Sizes(face_, pixels, pixels);
    }
    ~ReferenceFace() {
        if (library_) FT_Done_FreeType(library_);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    bool opened() const { return face_ != nullptr; }
    FT_UInt glyphIndex(char32_t character) const { return FT_Get_Char_Index(face_, character); }
    // One cold render of a glyph.
    const unsigned char* render(FT_UInt index) const {
        FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
        return face_->glyph->bitmap.buffer;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace velkan::bench
