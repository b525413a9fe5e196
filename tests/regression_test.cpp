// Whole games played headless, as a regression host plays them: the screen
// at chosen moments and at the end, the variables and the sounds asked for,
// against what was committed. VELKAN_REGRESSION_UPDATE=1
// (tools/update-regression) writes the new results as the expectations
// instead and names what changed.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;

// A run's name is used twice as a folder name, under the output root for new results and under the
// expected root for the committed ones, so renaming a run also means moving its expectations. The
// options text is pasted into a shell command and may hold several arguments.
struct RegressionRun {
    const char* name;
    std::string game;
    std::string options;
    std::vector<uint64_t> moments;  // virtual milliseconds
};

// Each run with an input script reads it from its folder of results.
const RegressionRun kRuns[] = {
    {"demo_stars", VELKAN_DEMO, "--autoclick", {1000, 1700, 10000, 10900, 12000, 14000, 19100}},
    {"demo_room", VELKAN_DEMO, "--autoclick --idle-ms 5000", {10900, 11300, 12000, 16000}},
    {"demo_menu", VELKAN_DEMO, "--idle-ms 20000", {5000, 7000, 8000, 9500}},
    {"language_tour", VELKAN_FIXTURES "/language_tour", "--autoclick", {}},
};

// Only the exact value "1" switches to updating; unset, empty or "true" still compares.
bool updating() {
    const char* value = std::getenv("VELKAN_REGRESSION_UPDATE");
    return value && std::string(value) == "1";
}

// Binary mode keeps line endings as they are, so equal text means equal bytes. A file that cannot
// be opened reads as empty text, so callers that care must test for existence first.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Expects three bytes per pixel with no padding between rows: the row stride of 0 makes libpng
// work it out from the width.
void writeRgbPng(const RgbImage& picture, const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr);
}

// The expected screen on the left, the new one on the right.
RgbImage sideBySide(const RgbImage& old, const RgbImage& now) {
    // The widths add up and the taller height wins, so screens of different sizes still fit; what
    // neither covers stays black.
    RgbImage both{old.width + now.width, std::max(old.height, now.height), {}};
    both.rgb.assign(size_t(both.width) * size_t(both.height) * 3, 0);
    // The left edge counts in pixels, so it is added before the multiplication by 3. With a total
    // width of 8, row 1 at left 4 starts at byte (8 + 4) * 3 = 36.
    auto paste = [&](const RgbImage& part, int left) {
        for (int y = 0; y < part.height; ++y) {
            std::copy_n(part.rgb.begin() + ptrdiff_t(size_t(y) * part.width * 3),
                        size_t(part.width) * 3,
                        both.rgb.begin() + ptrdiff_t((size_t(y) * both.width + left) * 3));
        }
    };
    paste(old, 0);
    paste(now, old.width);
    return both;
}

// Equal to the pixel, or false with the two written side by side beside the
// new one for a person to look at.
bool sameScreen(const fs::path& expected, const fs::path& actual) {
    RgbImage old = readPng(expected);
    RgbImage now = readPng(actual);
    // The sizes must be compared too: a 2x6 and a 3x4 picture hold the same number of bytes.
    if (old.width == now.width && old.height == now.height && old.rgb == now.rgb) return true;
    fs::path shown = actual;
    // replace_extension changes the path in place, turning new.png into new.old-new.png. That name
    // is not among resultFiles, so the picture is never compared or committed.
    writeRgbPng(sideBySide(old, now), shown.replace_extension(".old-new.png"));
    return false;
}

// Each run plays a copy of its game: no run sees what an earlier one wrote.
int runGame(const RegressionRun& run, const fs::path& out) {
    const fs::path input = fs::path(VELKAN_REGRESSION_EXPECTED) / run.name / "input.txt";
    std::string options = run.options;
    if (fs::exists(input)) options += " --input " + input.string();
    GameDir game(run.game);
    std::string command = std::string(VELKAN_BINARY) + " --headless " + game.path() + " " +
                          options + " --dump-vars " + (out / "vars.json").string() +
                          " --screenshot " + (out / "end.png").string() + " --sound-log " +
                          (out / "sound.log").string();
    for (uint64_t ms : run.moments) {
        command += " --screenshot-at " + std::to_string(ms) + ":" +
                   (out / (std::to_string(ms) + ".png")).string();
    }
    command += " 2>" + (out / "stderr.txt").string();
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> resultFiles(const RegressionRun& run) {
    std::vector<std::string> files{"vars.json", "sound.log", "end.png"};
    for (uint64_t ms : run.moments) files.push_back(std::to_string(ms) + ".png");
    return files;
}

bool sameResult(const fs::path& expected, const fs::path& actual) {
    if (expected.extension() == ".png") return sameScreen(expected, actual);
    return fileText(expected) == fileText(actual);
}

TEST(Regression, GamesPlayAsTheyDidWhenTheirResultsWereCommitted) {
    for (const RegressionRun& run : kRuns) {
        const fs::path out = fs::path(VELKAN_REGRESSION_OUT) / run.name;
        const fs::path expected = fs::path(VELKAN_REGRESSION_EXPECTED) / run.name;
        // Results left from an earlier run would otherwise pass for files this run wrote.
        fs::remove_all(out);
        fs::create_directories(out);
        // A failed game stops the whole test, later runs included, whereas a missing or changed
        // file is reported and the loop goes on.
        ASSERT_EQ(runGame(run, out), 0) << run.name << ": " << fileText(out / "stderr.txt");
        for (const std::string& file : resultFiles(run)) {
            if (!fs::exists(out / file)) {
                ADD_FAILURE() << run.name << "/" << file << " was not written: the run ended early";
                continue;
            }
            // A missing expectation must not reach sameResult, where an absent text file would
            // equal an empty new one.
            const bool known = fs::exists(expected / file);
            const bool same = known && sameResult(expected / file, out / file);
            if (updating()) {
                // A file without an expectation counts as changed too, since same is then false.
                if (!same) std::printf("changed: %s/%s\n", run.name, file.c_str());
                fs::create_directories(expected);
                fs::copy_file(out / file, expected / file, fs::copy_options::overwrite_existing);
                continue;
            }
            EXPECT_TRUE(known) << run.name << "/" << file
                               << " has no expectation yet: run tools/update-regression";
            // When there is no expectation, the check above has already failed; this one passes to
            // avoid a second message.
            EXPECT_TRUE(!known || same)
                << run.name << "/" << file << " changed; old and new side by side in " << out;
        }
    }
}

// The comparison is what makes the runs worth having: one pixel is enough.
TEST(Regression, OneChangedPixelIsFoundAndShownBesideTheOld) {
    const fs::path dir = fs::path(VELKAN_REGRESSION_OUT) / "one_pixel";
    fs::remove_all(dir);
    fs::create_directories(dir);
    RgbImage screen{4, 3, std::vector<uint8_t>(4 * 3 * 3, 40)};
    writeRgbPng(screen, dir / "old.png");
    writeRgbPng(screen, dir / "same.png");
    // Pixel x 2, y 1, second channel: byte (4 + 2) * 3 + 1 = 19 goes from 40 to 41, the smallest
    // change possible.
    screen.rgb[(1 * 4 + 2) * 3 + 1] = 41;
    writeRgbPng(screen, dir / "new.png");
    EXPECT_TRUE(sameScreen(dir / "old.png", dir / "same.png"));
    EXPECT_FALSE(sameScreen(dir / "old.png", dir / "new.png"));
    RgbImage shown = readPng(dir / "new.old-new.png");
    EXPECT_EQ(shown.width, 8);
    EXPECT_EQ(shown.rgb[(1 * 8 + 2) * 3 + 1], 40);
    // The new screen starts at x 4 in the joined picture, so its pixel x 2 is found at x 6.
    EXPECT_EQ(shown.rgb[(1 * 8 + 6) * 3 + 1], 41);
}

}  // namespace
}  // namespace velkan::test
