// The authoring tools: alpha pictures from two drawings, pictures cut into
// pieces, and the BMP files they write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/bmp_writer.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kWhite{255, 255, 255};

using Rows = std::vector<std::vector<Bgr>>;

Rows filledRows(int width, int height, Bgr colour) {
    return Rows(size_t(height), std::vector<Bgr>(size_t(width), colour));
}

DibImage readBmp(const GameDir& dir, const std::string& name) {
    std::string bytes = dir.read(name);
    DibImage image;
    // The span only views the bytes, so the string has to outlive the call. A failed load is
    // recorded but does not stop the test; the caller then gets whatever the loader left in the
    // image.
    EXPECT_TRUE(
        loadBmpMemory(image, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}))
        << name;
    return image;
}

GameRun runIn(GameDir& dir, const std::string& body) {
    // The script is overwritten on each call, so one directory can serve several runs one after
    // the other.
    dir.write("0.txt", std::string(kEmptyDefinitions) + body + "\nend\n");
    return runGame(dir);
}

uint32_t le32(const std::string& bytes, size_t at) {
    // Each char goes through uint8_t first: where char is signed, a byte of 0xFF would otherwise
    // widen to all ones and spoil the higher bytes. The bytes 1, 0, 24, 0 give 1 + 24 × 65536 =
    // 1572865.
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

TEST(BmpWriter, WritesTheHeadersAndTheRows) {
    Picture picture =
        pictureOf({{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{10, 11, 12}, kWhite, kBlack}});
    const std::vector<uint8_t> file = bmpFileBytes(picture);
    const std::string bytes = asString(file);
    const uint32_t stride = 12;  // 9 bytes padded to 4
    // 54 is the 14-byte file header and the 40-byte info header; with two rows of 12 the file has
    // 78 bytes.
    ASSERT_EQ(bytes.size(), 54 + stride * 2);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(bytes, 2), 54 + stride * 2);
    EXPECT_EQ(le32(bytes, 6), 0u);
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(le32(bytes, 14), 40u);
    EXPECT_EQ(le32(bytes, 18), 3u);
    EXPECT_EQ(le32(bytes, 22), 2u);
    EXPECT_EQ(le32(bytes, 26), 1u | 24u << 16);  // planes, bit count
    // The six fields from 30 to 50, compression to important colours, are all left at zero.
    for (size_t field = 30; field < 54; field += 4) EXPECT_EQ(le32(bytes, field), 0u) << field;
    EXPECT_EQ(uint8_t(bytes[54]), 10);  // the bottom row comes first
    DibImage back;
    ASSERT_TRUE(loadBmpMemory(back, file));
    // The whole buffers are compared, so the padding and the order of the rows have to survive the
    // round trip as well.
    EXPECT_EQ(back.bits, picture.bits);
}

// 30 x 12 with 10 transparent columns on each side and 5 transparent rows on
// top; inside, opaque colours and one half-covered grey.
struct TwoDrawings {
    Rows onBlack = filledRows(30, 12, kBlack);
    Rows onWhite = filledRows(30, 12, kWhite);
    // A pixel that is the same on black and on white is opaque; one that shows each background
    // unchanged is transparent. The loops therefore fill columns 10 to 19 and rows 5 to 11 alike
    // in both drawings.
    TwoDrawings() {
        for (int y = 5; y < 12; ++y) {
            for (int x = 10; x < 20; ++x) {
                Bgr colour{uint8_t(x), uint8_t(y), 200};
                onBlack[size_t(y)][size_t(x)] = onWhite[size_t(y)][size_t(x)] = colour;
            }
        }
        // The background changes this pixel by 150 - 50 = 100 of 255, so it is partly covered.
        onBlack[6][12] = {50, 50, 50};
        onWhite[6][12] = {150, 150, 150};
    }
};

TEST(Bw2a, JoinsPictureAndMaskWithoutTheTransparentEdges) {
    GameDir dir;
    TwoDrawings drawings;
    dir.write("face_b.bmp", asString(bmpFileOf(pictureOf(drawings.onBlack))));
    dir.write("face_w.bmp", asString(bmpFileOf(pictureOf(drawings.onWhite))));
    GameRun run = runIn(dir, "bw2a \"face\"");
    ASSERT_EQ(run.status, 0) << run.messages;
    DibImage out = readBmp(dir, "out/face.bmp");
    // 10 columns remain after trimming, and the mask of the same width stands to their right. Of
    // the 12 rows, the 5 transparent ones are gone.
    ASSERT_EQ(out.width, 20);
    ASSERT_EQ(out.height, 7);
    EXPECT_EQ(pixelAt(out, 0, 0), (Bgr{10, 5, 200}));
    EXPECT_EQ(pixelAt(out, 9, 6), (Bgr{19, 11, 200}));
    // Trimming moves (12, 6) to (12 - 10, 6 - 5) = (2, 1). Its mask pixel is 10 columns further
    // right, at (12, 1).
    EXPECT_EQ(pixelAt(out, 2, 1), (Bgr{50, 50, 50}));
    EXPECT_EQ(pixelAt(out, 10, 0), kBlack);                // opaque
    EXPECT_EQ(pixelAt(out, 12, 1), (Bgr{100, 100, 100}));  // (450 - 150) / 3
}

TEST(Bw2a2, TakesWhiteForTheSecondDrawing) {
    GameDir dir;
    dir.write("x_b.bmp", asString(bmpFileOf(pictureOf({{kBlack, {30, 60, 90}, kWhite}}))));
    GameRun run = runIn(dir, "bw2a2 \"x\"");
    ASSERT_EQ(run.status, 0) << run.messages;
    DibImage out = readBmp(dir, "out/x.bmp");
    // Three columns of picture and three of mask: the transparent black column at the left edge
    // stays here.
    ASSERT_EQ(out.width, 6);
    ASSERT_EQ(out.height, 1);
    EXPECT_EQ(pixelAt(out, 3, 0), kWhite);                // black shows nothing
    EXPECT_EQ(pixelAt(out, 4, 0), (Bgr{195, 195, 195}));  // (765 - 180) / 3
    EXPECT_EQ(pixelAt(out, 5, 0), kBlack);                // white is opaque
}

TEST(Bw2a, MissingOrUnmatchedDrawingsWriteNothing) {
    // "none" has no drawing at all, "half" lacks the one on white, and the two of "odd" are 2 and
    // 3 pixels wide.
    const char* cases[] = {"bw2a \"none\"", "bw2a2 \"none\"", "bw2a \"half\"", "bw2a \"odd\""};
    for (const char* body : cases) {
        // A new directory for each case, so that output from one cannot be mistaken for that of
        // another.
        GameDir dir;
        dir.write("half_b.bmp", asString(bmpFileOf(pictureOf(filledRows(2, 2, kBlack)))));
        dir.write("odd_b.bmp", asString(bmpFileOf(pictureOf(filledRows(2, 2, kBlack)))));
        dir.write("odd_w.bmp", asString(bmpFileOf(pictureOf(filledRows(3, 2, kWhite)))));
        GameRun run = runIn(dir, body);
        EXPECT_EQ(run.status, 0) << body << run.messages;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/out/none.bmp")) << body;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/out/half.bmp")) << body;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/out/odd.bmp")) << body;
    }
}

TEST(Bw2a, AFileNamedOutIsNoCrash) {
    GameDir dir;
    // The tool's output directory cannot be made while a file has its name. The game must go on
    // and leave that file alone.
    dir.write("out", "not a directory");
    dir.write("x_b.bmp", asString(bmpFileOf(pictureOf({{kBlack}}))));
    GameRun run = runIn(dir, "bw2a2 \"x\"");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(dir.read("out"), "not a directory");
}

TEST(Bmpcut, WritesEachPieceUnderThePictureName) {
    GameDir dir;
    const Bgr a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4};
    dir.write("p.bmp", asString(bmpFileOf(pictureOf({{a, a, b, b}, {c, c, d, d}}))));
    // An alpha picture: only the left half is cut.
    dir.write("q.bmp", asString(bmpFileOf(pictureOf({{a, b, kWhite, kWhite}}))));
    // The colons inside the quotes belong to the picture tags; the one between the commands
    // separates them. Spaces around the commas are allowed.
    GameRun run = runIn(dir, "bmpcut \":c;p.bmp\",2,2:bmpcut \":a;q.bmp\" , 2 , 1");
    ASSERT_EQ(run.status, 0) << run.messages;
    struct Piece {
        const char* name;
        int width;
        Bgr colour;
    };
    // A piece is called "_", the full picture name with its tag, the column, the row and ".bmp".
    // "10" is thus column 1 of row 0, which is b, and "01" is c below a. Half of the alpha picture
    // is 2 pixels wide, so its two pieces are 1 wide.
    const Piece pieces[] = {{"_:c;p.bmp00.bmp", 2, a}, {"_:c;p.bmp10.bmp", 2, b},
                            {"_:c;p.bmp01.bmp", 2, c}, {"_:c;p.bmp11.bmp", 2, d},
                            {"_:a;q.bmp00.bmp", 1, a}, {"_:a;q.bmp10.bmp", 1, b}};
    for (const auto& [name, width, colour] : pieces) {
        DibImage piece = readBmp(dir, name);
        EXPECT_EQ(piece.width, width) << name;
        EXPECT_EQ(piece.height, 1) << name;
        EXPECT_EQ(pixelAt(piece, 0, 0), colour) << name;
    }
}

TEST(Bmpcut, ArgumentErrors) {
    const std::string start(kEmptyDefinitions);
    GameDir dir;
    dir.write("p.bmp", asString(bmpFileOf(pictureOf(filledRows(2, 2, kBlack)))));
    // A comma missing in either place, then a count of zero and a negative one.
    const std::pair<std::string, const char*> cases[] = {
        {"bmpcut \"p.bmp\" 2,2", "コンマが必要なところにコンマが有りません。"},
        {"bmpcut \"p.bmp\",2 2", "コンマが必要なところにコンマが有りません。"},
        {"bmpcut \"p.bmp\",0,2", "bmpcutの列数と行数は1以上です。"},
        {"bmpcut \"p.bmp\",2,-1", "bmpcutの列数と行数は1以上です。"},
    };
    for (const auto& [body, message] : cases) {
        GameRun run = runIn(dir, body);
        EXPECT_EQ(run.status, 1) << body;
        // The message is looked for inside the output, which may carry more text around it.
        EXPECT_THAT(run.messages, ::testing::HasSubstr(utf8(message))) << body;
    }
}

// The game plays in "a/game" below the test's directory; names with ".."
// parts would find pictures above it: they are missing, and nothing may be
// written beside "game".
TEST(AuthoringTools, NamesThatLeadOutOfTheGameDirectoryReachNothing) {
    GameDir dir;
    const std::string picture = asString(bmpFileOf(pictureOf(filledRows(2, 2, kBlack))));
    // These lie exactly where the names below lead from "a/game": one level up for bmpcut, two for
    // the other tools. They must still count as missing.
    for (const char* name : {"a/x.bmp", "x_b.bmp", "x_w.bmp"}) dir.write(name, picture);
    // A path such as "sub/../.." resolves only if "sub" exists. "_sub" does the same for the
    // piece's name, which puts "_" in front of the picture name.
    dir.write("a/game/sub/keep", "");
    dir.write("a/game/_sub/keep", "");
    struct Case {
        const char* body;
        int status;
        std::string message;  // the source is missing
    };
    const Case cases[] = {
        {"bmpcut \"sub\\..\\..\\x.bmp\",1,1", 1,
         utf8("ロードエラー\nファイルsub\\..\\..\\x.bmpを開けません。")},
        {"bw2a \"..\\..\\x\"", 0, ""},
        {"bw2a2 \"..\\..\\x\"", 0, ""},
    };
    // One directory serves all cases, so something written outside by an earlier case would also
    // be caught by the later ones.
    for (const Case& c : cases) {
        dir.write("a/game/0.txt", std::string(kEmptyDefinitions) + c.body + "\nend\n");
        GameRun run = runGameIn(dir.path() + "/a/game");
        EXPECT_EQ(run.status, c.status) << c.body;
        EXPECT_THAT(run.messages, ::testing::StartsWith(c.message)) << c.body;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/a/x.bmp00.bmp")) << c.body;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x.bmp")) << c.body;
        // From "a/game", "out/../../x.bmp" is this very picture, so its bytes are compared to show
        // that bw2a and bw2a2 did not write over it.
        EXPECT_EQ(dir.read("a/x.bmp"), picture) << c.body;
    }
}

}  // namespace
}  // namespace velkan::test
