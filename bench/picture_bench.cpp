// drawPicture of an 800 x 600 picture onto an 800 x 600 picture in each
// transparency mode on every processor path, and the first draw of a freshly loaded one (which
// finds its key and mask runs), against memcpy of the same destination bytes; our JPEG loading
// against the bare library decoding the same file; and our BMP reading against memcpy of its pixel
// rows.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/jpeg_decoder.h"
#include "graphics/pixels/draw_picture.h"
#include "isa_paths.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"

namespace {

using namespace velkan;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Scene {
    // The engine is constructed from the host, so the host has to be declared first.
    HeadlessHost host{{}};
    Engine engine{host};
    Picture destination;
    Scene() {
        engine.screen.screenWidth = kWidth;
        engine.screen.screenHeight = kHeight;
        createImage(destination, kWidth, kHeight);
        // The byte pattern wraps at 256: byte 36 is 252 and byte 37 is 3.
        for (size_t i = 0; i < destination.bits.size(); ++i) destination.bits[i] = uint8_t(i * 7);
    }
};

// Built when a benchmark first asks for it, not at registration. The draws and BM_Memcpy all write
// to this one destination, so its contents carry over from one benchmark to the next.
Scene& scene() {
    static Scene s;
    return s;
}

// Stores three bytes per pixel in the order blue, green, red. Nothing checks x and y, so they must
// lie inside the image.
void setPixel(DibImage& image, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
    uint8_t* p = image.row(y) + x * 3;
    p[0] = b, p[1] = g, p[2] = r;
}

// A gradient with a disc of the key colour (magenta) in the middle, and the
// top-left corner keyed too: about a fifth of the pixels are transparent.
Picture keyedPicture() {
    Picture picture;
    createImage(picture, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int dx = x - kWidth / 2, dy = y - kHeight / 2;
            // The disc covers the pixels less than 200 from (400, 300), about 125,700 of 480,000
            // or 26 percent. The corner lies outside it and is keyed separately, so that the
            // top-left pixel holds the key colour. The gradient also meets that colour at a few
            // points, such as (255, 0), where x and x + y are both 255 and y is 0.
            bool key = dx * dx + dy * dy < 200 * 200 || (x == 0 && y == 0);
            if (key)
                setPixel(picture, x, y, 255, 0, 255);
            else
                setPixel(picture, x, y, uint8_t(x), uint8_t(y), uint8_t(x + y));
        }
    }
    return picture;
}

// 800 colour columns and their 800 mask columns; the mask runs through all
// 256 values, so no pixel is fully opaque or clear by chance.
Picture maskedPicture() {
    Picture picture;
    // Twice the drawn width: columns 0 to 799 hold colour and 800 to 1599 the mask for the pixel
    // 800 columns to their left.
    createImage(picture, 2 * kWidth, kHeight);
    picture.transMode = kTransAlphaMask;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            setPixel(picture, x, y, uint8_t(x), uint8_t(y), uint8_t(x + y));
            // Wraps at 256, so a row runs through all the values just over three times (800 / 256
            // = 3.125), and each row starts 3 higher than the one before. Both ends of the range
            // occur: 0 at (0, 0) and 255 at (255, 0).
            uint8_t mask = uint8_t(x + 3 * y);
            setPixel(picture, kWidth + x, y, mask, mask, mask);
        }
    }
    return picture;
}

void runDraw(benchmark::State& state, const Picture& source) {
    Scene& s = scene();
    // The same source is drawn in every iteration, so the runs found by the first draw can serve
    // the later ones. runFirstDraw is the case that pays for finding them each time.
    for (auto _ : state) {
        drawPicture(s.engine, source, s.destination, std::nullopt, 0, 0);
        benchmark::DoNotOptimize(s.destination.bits.data());
        // Makes the compiler treat the pixels as read by someone else, so it cannot drop the
        // writes of a draw whose result is never used.
        benchmark::ClobberMemory();
    }
    // Counts destination bytes, 800 * 3 * 600 = 1,440,000 a draw, even for the masked source that
    // is twice as wide. This keeps the rates comparable with BM_Memcpy.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.destination.bits.size()));
}

void BM_DrawCopy(benchmark::State& state) {
    Picture source = keyedPicture();
    // With this mode the magenta disc is ordinary colour and is copied like the rest.
    source.transMode = kTransOpaque;
    runDraw(state, source);
}

void BM_DrawColourKey(benchmark::State& state) {
    Picture source = keyedPicture();
    source.transMode = kTransTopLeftKey;
    runDraw(state, source);
}

void BM_DrawAlphaMask(benchmark::State& state) {
    runDraw(state, maskedPicture());
}

void BM_DrawAlphaMaskLevel(benchmark::State& state) {
    Picture source = maskedPicture();
    source.alphaLevel = 100;
    runDraw(state, source);
}

void BM_DrawCopyAlphaLevel(benchmark::State& state) {
    Picture source = keyedPicture();
    source.transMode = kTransOpaque;
    source.alphaLevel = 100;
    runDraw(state, source);
}

// Each draw is the picture's first: the runs a draw finds are dropped, as a
// freshly loaded picture has none.
void runFirstDraw(benchmark::State& state, const Picture& loaded) {
    Scene& s = scene();
    Picture fresh;
    for (auto _ : state) {
        // The copy of a whole picture is kept out of the time; just the draw is measured.
        state.PauseTiming();
        fresh = loaded;
        // Has to follow the assignment, which replaces everything in `fresh`, the runs included.
        fresh.opacityRuns.reset();
        state.ResumeTiming();
        drawPicture(s.engine, fresh, s.destination, std::nullopt, 0, 0);
        benchmark::DoNotOptimize(s.destination.bits.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.destination.bits.size()));
}

void BM_FirstDrawColourKey(benchmark::State& state) {
    Picture source = keyedPicture();
    source.transMode = kTransTopLeftKey;
    runFirstDraw(state, source);
}

void BM_FirstDrawAlphaMask(benchmark::State& state) {
    runFirstDraw(state, maskedPicture());
}

// The reference for each mode: memcpy of the destination's bytes.
void BM_Memcpy(benchmark::State& state) {
    Scene& s = scene();
    // Filled before the loop, so the first timed copy does not also pay for touching new pages.
    std::vector<uint8_t> source(s.destination.bits.size(), 1);
    for (auto _ : state) {
        std::memcpy(s.destination.bits.data(), source.data(), source.size());
        benchmark::DoNotOptimize(s.destination.bits.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
struct DrawBench {
    const char* name;
    void (*draw)(benchmark::State&);
};

// These names are the BM_DrawPicture entries of kPathGoals in goals.h, where a figure is looked
// for as NAME@path. A rename here must be made there as well.
const DrawBench kDraws[] = {
    {"BM_DrawPicture/copy", BM_DrawCopy},
    {"BM_DrawPicture/colour_key", BM_DrawColourKey},
    {"BM_DrawPicture/alpha_mask", BM_DrawAlphaMask},
    {"BM_DrawPicture/alpha_mask_level", BM_DrawAlphaMaskLevel},
    {"BM_DrawPicture/copy_alpha_level", BM_DrawCopyAlphaLevel},
    {"BM_DrawPicture/first_draw_colour_key", BM_FirstDrawColourKey},
    {"BM_DrawPicture/first_draw_alpha_mask", BM_FirstDrawAlphaMask},
};

int registerDraws() {
    for (const DrawBench& bench : kDraws)
        bench::registerOnEachPath(bench.name, bench.draw, BM_Memcpy);
    return 0;
}
// The initialiser is what matters, not the value: it runs registerDraws during static
// initialisation, so the pairs exist by the time main runs the benchmarks.
const int kDrawsRegistered = registerDraws();

// An 800 x 600 colour photograph-like JPEG file, made once.
const std::string& jpegPath() {
    static const std::string path = [] {
        std::string file =
            (std::filesystem::temp_directory_path() / "velkan-bench-photo.jpg").string();
        jpeg_compress_struct encoder;
        jpeg_error_mgr errors;
        // The error handler must be in place before jpeg_create_compress, which may already report
        // through it.
        encoder.err = jpeg_std_error(&errors);
        jpeg_create_compress(&encoder);
        std::FILE* out = std::fopen(file.c_str(), "wb");
        jpeg_stdio_dest(&encoder, out);
        encoder.image_width = kWidth;
        encoder.image_height = kHeight;
        encoder.input_components = 3;
        encoder.in_color_space = JCS_RGB;
        // Picks its defaults from in_color_space, so the input format has to be set before this
        // call and the quality after it.
        jpeg_set_defaults(&encoder);
        jpeg_set_quality(&encoder, 90, TRUE);
        jpeg_start_compress(&encoder, TRUE);
        std::vector<uint8_t> row(kWidth * 3);
        // jpeg_write_scanlines advances next_scanline, which serves as both the loop's counter and
        // the row number y.
        while (encoder.next_scanline < encoder.image_height) {
            int y = int(encoder.next_scanline);
            for (int x = 0; x < kWidth; ++x) {
                // The three channels follow different patterns, cut to eight bits: at x = 100, y =
                // 50 they are 86, 78 and 150.
                row[x * 3] = uint8_t(x ^ y);
                row[x * 3 + 1] = uint8_t((x * y) >> 6);
                row[x * 3 + 2] = uint8_t(x + y);
            }
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&encoder, rows, 1);
        }
        // Writes out what the encoder still buffers, so it has to come before the file is closed.
        jpeg_finish_compress(&encoder);
        jpeg_destroy_compress(&encoder);
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_LoadJpeg(benchmark::State& state) {
    Picture picture;
    for (auto _ : state) {
        if (!loadJpegFile(picture, jpegPath())) state.SkipWithError("the JPEG did not load");
        benchmark::DoNotOptimize(picture.bits.data());
    }
}
// kGoals looks this figure up by its name and sets its time against BM_LoadJpeg/reference.
BENCHMARK(BM_LoadJpeg)->Name("BM_LoadJpeg")->Unit(benchmark::kMillisecond);

void BM_LoadJpegBare(benchmark::State& state) {
    // Allocated once, ahead of the loop, so the reference's time is reading and decoding without
    // the cost of a new pixel block.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 3);
    for (auto _ : state) {
        // Opened anew in each iteration, because decoding uses up the stream and loadJpegFile is
        // likewise given a path each time.
        std::FILE* in = std::fopen(jpegPath().c_str(), "rb");
        jpeg_decompress_struct decoder;
        jpeg_error_mgr errors;
        decoder.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decoder);
        jpeg_stdio_src(&decoder, in);
        jpeg_read_header(&decoder, TRUE);
        jpeg_start_decompress(&decoder);
        while (decoder.output_scanline < decoder.output_height) {
            // output_scanline is the next row to be decoded, so rows land one after another from
            // the top: row 2 starts at byte 2 * 800 * 3 = 4800.
            JSAMPROW row = pixels.data() + size_t(decoder.output_scanline) * kWidth * 3;
            jpeg_read_scanlines(&decoder, &row, 1);
        }
        jpeg_finish_decompress(&decoder);
        jpeg_destroy_decompress(&decoder);
        std::fclose(in);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LoadJpegBare)->Name("BM_LoadJpeg/reference")->Unit(benchmark::kMillisecond);

// An 800 x 600 24-bit BMP with the 40-byte header, held in memory.
const std::vector<uint8_t>& bmpBytes() {
    static const std::vector<uint8_t> bytes = [] {
        // The 14-byte file header plus the 40-byte information header; the pixel rows start right
        // behind them.
        constexpr uint32_t kOffset = 54;
        // A row of 800 * 3 = 2400 bytes is already a multiple of four and needs no padding, so the
        // rows take 1,440,000 bytes and the file 1,440,054.
        const uint32_t rows = uint32_t(DibImage::strideFor(kWidth, 24)) * kHeight;
        std::vector<uint8_t> file(kOffset + rows);
        // Writes the low `count` bytes of a value, lowest first, as BMP stores numbers: the width
        // 800 is 0x320 and becomes 20 03 00 00.
        auto put = [&](size_t at, uint32_t value, int count) {
            for (int i = 0; i < count; ++i) file[at + size_t(i)] = uint8_t(value >> (8 * i));
        };
        file[0] = 'B', file[1] = 'M';
        put(2, uint32_t(file.size()), 4);
        put(10, kOffset, 4);
        put(14, 40, 4);
        put(18, kWidth, 4);
        // A positive height means that the rows are stored from the bottom up. Fields not written
        // here stay zero from the vector, among them the compression field, where zero stands for
        // plain uncompressed pixels.
        put(22, kHeight, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, rows, 4);
        for (size_t i = kOffset; i < file.size(); ++i) file[i] = uint8_t(i * 13);
        return file;
    }();
    return bytes;
}

void BM_LoadBmp(benchmark::State& state) {
    Picture picture;
    for (auto _ : state) {
        if (!loadBmpMemory(picture, bmpBytes())) state.SkipWithError("the BMP did not load");
        benchmark::DoNotOptimize(picture.bits.data());
    }
}
BENCHMARK(BM_LoadBmp)->Name("BM_LoadBmp")->Unit(benchmark::kMicrosecond);

// The reference: the rows copied into a new block, as a picture's pixels are made.
void BM_LoadBmpCopy(benchmark::State& state) {
    const std::vector<uint8_t>& file = bmpBytes();
    for (auto _ : state) {
        // Skips the header by a literal 54 that must agree with kOffset in bmpBytes. The vector is
        // made inside the loop, so the time covers an allocation as well as the copy.
        std::vector<uint8_t> pixels(file.begin() + 54, file.end());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LoadBmpCopy)->Name("BM_LoadBmp/reference")->Unit(benchmark::kMicrosecond);

}  // namespace
