/*
 * Checks which installed font stands in for a face name a script asks for, and what the rasteriser
 * does with and without fonts. FaceResolver picks from the faces fontconfig reports, by name, kind
 * and requested pitch, while FreeTypeRasteriser lists the monospace Japanese faces and draws
 * character cells. Apart from the last test, which uses an empty font directory, the tests need
 * the IPA gothic and mincho fonts installed, both fixed and proportional.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fonts/face_resolver.h"
#include "platform/fonts/freetype_rasteriser.h"
#include "test_support.h"

namespace velkan::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Mincho faces become the serif face installed (fonts-ipafont-mincho),
// every other name the gothic one.
TEST(FaceResolver, WindowsFacesAndUnknownNamesFallBackToFacesOfTheirKind) {
    FontconfigFaces installed;
    FaceResolver resolver(installed);
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},     {"", "IPAGothic"},
        {"no such face", "IPAGothic"},  {"\x85\x40", "IPAGothic"},
        {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},
    };
    for (const auto& [name, family] : cases) {
        // Called without the second argument, resolve looks for a fixed-pitch face, so even the
        // proportional Windows names end up at a monospace one.
        const InstalledFace* face = resolver.resolve(name);
        ASSERT_NE(face, nullptr) << utf8(name);
        EXPECT_EQ(face->family, family) << utf8(name);
        EXPECT_TRUE(face->monospace);
    }
}

// A name matches whatever its case, and also in its Japanese form. An exact match outranks pitch
// here: IPAPGothic is returned although the request is for fixed pitch.
TEST(FaceResolver, AnInstalledJapaneseFaceIsTakenAsNamedInAnySpelling) {
    FontconfigFaces installed;
    FaceResolver resolver(installed);
    for (const char* name : {"IPAGothic", "ipagothic", "IPAゴシック"}) {
        ASSERT_NE(resolver.resolve(name), nullptr) << utf8(name);
        EXPECT_EQ(resolver.resolve(name)->family, "IPAGothic") << utf8(name);
    }
    // A proportional face is still the face the script asked for.
    ASSERT_NE(resolver.resolve("IPAPGothic"), nullptr);
    EXPECT_EQ(resolver.resolve("IPAPGothic")->family, "IPAPGothic");
    // The choice is made once: the same record every time.
    EXPECT_EQ(resolver.resolve("ＭＳ ゴシック"), resolver.resolve("ＭＳ ゴシック"));
}

// A proportional request keeps a proportional face, and finds the one of its
// kind for any other name.
TEST(FaceResolver, AProportionalRequestTakesAProportionalFaceOfItsKind) {
    // In this direction pitch outranks the name: IPAGothic is installed, yet a proportional
    // request for it gives IPAPGothic. The kind still holds, so mincho names stay mincho.
    FontconfigFaces installed;
    FaceResolver resolver(installed);
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ ゴシック", "IPAPGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"IPAGothic", "IPAPGothic"},
        {"IPAPGothic", "IPAPGothic"},
        {"", "IPAPGothic"},
        {"no such face", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAPMincho"},
        {"IPAMincho", "IPAPMincho"},
    };
    for (const auto& [name, family] : cases) {
        const InstalledFace* face = resolver.resolve(name, true);
        ASSERT_NE(face, nullptr) << utf8(name);
        EXPECT_EQ(face->family, family) << utf8(name);
        EXPECT_FALSE(face->monospace) << utf8(name);
    }
    // Each pitch is chosen apart.
    EXPECT_EQ(resolver.resolve("ＭＳ ゴシック")->family, "IPAGothic");
}

TEST(FontList, NamesEachInstalledMonospaceJapaneseFaceOnce) {
    FreeTypeRasteriser rasteriser;
    std::vector<std::string> faces = rasteriser.monospaceJapaneseFaces();
    EXPECT_THAT(faces, Contains("IPAGothic"));
    EXPECT_THAT(faces, Not(Contains("IPAPGothic")));
    // The order matters for the next check too: adjacent_find sees only neighbouring duplicates,
    // and sorting is what brings equal names together.
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end());
}

TEST(FreeTypeRasteriser, WithoutAnyFaceDrawsNothingAndSaysSoOnce) {
    GameDir noFonts;
    FreeTypeRasteriser rasteriser(noFonts.path());
    EXPECT_TRUE(rasteriser.monospaceJapaneseFaces().empty());
    Picture picture;
    createImage(picture, 78, 78);
    // Filled with a non-zero value so that a cell cleared to 0 can be told from one never touched.
    // Drawing without a face must still clear the picture.
    std::fill(picture.bits.begin(), picture.bits.end(), 0x55);
    ::testing::internal::CaptureStderr();
    // The first call passes the two bytes of one character, the second two single-byte characters
    // under another face name. Both go without a font, but only one notice may appear between
    // them.
    rasteriser.drawCell(picture, {"ＭＳ ゴシック", 78, 39, true}, '\x8A', '\xBF');
    rasteriser.drawCell(picture, {"IPAGothic", 78, 39, false}, 'A', 'B');
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        std::all_of(picture.bits.begin(), picture.bits.end(), [](int b) { return b == 0; }));
    EXPECT_THAT(said, ::testing::HasSubstr("no scalable Japanese font"));
    // The first line break must be the last character, which means exactly one line. On empty
    // output both sides would wrap to the same value and pass, so the check for the message text
    // above is needed as well.
    EXPECT_EQ(said.find('\n'), said.size() - 1);
}

}  // namespace
}  // namespace velkan::test
