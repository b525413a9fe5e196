// Decoding LZSS members (pictures and script text compressed by the packer's
// encoder) against zlib's inflate of the same data compressed by zlib at its
// default level. Both decode from memory into memory.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lzss_encoder.h"
#include "resources/lzss.h"

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kPictures = 4;

using Bytes = std::vector<uint8_t>;

// A 24-bit BMP like a game's background or character picture: a vertical
// gradient, flat-coloured shapes with soft edges, and a dithered area.
Bytes makePicture(int seed) {
    // A fixed seed gives the same picture on every run: the standard fixes mt19937's sequence, and
    // the braces below evaluate their draws left to right.
    std::mt19937 random(seed);
    // 640 pixels take 1920 bytes, already a multiple of four, so the rows need no BMP padding.
    int stride = kPictureWidth * 3;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Beyond the signature
    // they stay zero, as this data is only packed, unpacked and compared.
    Bytes bmp(54 + size_t(stride) * kPictureHeight);
    bmp[0] = 'B';
    bmp[1] = 'M';
    struct Disc {
        int x, y, radius;
        uint8_t b, g, r;
    };
    std::vector<Disc> discs;
    for (int i = 0; i < 12; ++i) {
        discs.push_back({int(random() % kPictureWidth), int(random() % kPictureHeight),
                         int(20 + random() % 120), uint8_t(random()), uint8_t(random()),
                         uint8_t(random())});
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        uint8_t* row = bmp.data() + 54 + size_t(y) * stride;
        for (int x = 0; x < kPictureWidth; ++x) {
            uint8_t b = uint8_t(120 + y / 4), g = uint8_t(60 + y / 3), r = uint8_t(30 + y / 5);
            // The loop goes on after a hit, so where discs overlap the last one wins.
            for (const Disc& d : discs) {
                if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.radius * d.radius)
                    b = d.b, g = d.g, r = d.r;
            }
            if (x > 400 && y > 300) {  // shading
                // The remainder is 0 to 4, so the noise is -2 to 2, one draw shared by the pixel's
                // three channels.
                int noise = int(random() % 5) - 2;
                b = uint8_t(b + noise), g = uint8_t(g + noise), r = uint8_t(r + noise);
            }
            row[x * 3] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
        }
    }
    return bmp;
}

// Script-like Shift-JIS text: story lines with commands between them.
Bytes makeText() {
    static const char* lines[] = {
        "\x81\x75\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x76\x82\xc6\x94\xde\x8f\x97\x82\xcd"
        "\x8c\xbe\x82\xc1\x82\xbd\x81\x42\\\n",
        "ld c,\":a;sys\\girl%d.bmp\",10\n",
        "\x8b\xf3\x82\xcd\x90\xc2\x82\xad\x81\x41\x95\x97\x82\xaa\x90\x81\x82\xa2\x82\xc4\x82\xa2"
        "\x82\xe9\x81\x42@\n",
        "mov %%%d,%d\n",
        "bg \"bg\\room%d.bmp\",2\n",
    };
    std::mt19937 random(1);
    std::string text;
    char line[256];
    while (text.size() < 600000) {
        // The formats use none, one or both of the numbers, and printf ignores surplus arguments.
        // With 17 and 503 the fourth line becomes "mov %17,503".
        std::snprintf(line, sizeof line, lines[random() % 5], int(random() % 40),
                      int(random() % 1000));
        text += line;
    }
    return Bytes(text.begin(), text.end());
}

struct Member {
    Bytes data;
    Bytes lzss;
    Bytes zlib;
};

const std::vector<Member>& members() {
    // Packed once, on first use. Both benchmarks call members() to size their outputs before their
    // timed loops, so the packing is not measured.
    static const std::vector<Member> all = [] {
        std::vector<Bytes> files;
        for (int i = 0; i < kPictures; ++i) files.push_back(makePicture(i));
        files.push_back(makeText());
        std::vector<Member> out;
        for (Bytes& data : files) {
            // compressBound gives the worst case; compress2 then stores the real length in size,
            // and the buffer is cut to it.
            uLongf size = compressBound(data.size());
            Bytes zlib(size);
            compress2(zlib.data(), &size, data.data(), data.size(), Z_DEFAULT_COMPRESSION);
            zlib.resize(size);
            Bytes lzss = velkan::encodeLzss(data);
            // The plain bytes may be moved only here, after both encoders have read them.
            out.push_back({std::move(data), std::move(lzss), std::move(zlib)});
        }
        return out;
    }();
    return all;
}

int64_t totalSize(Bytes Member::*which) {
    int64_t total = 0;
    for (const Member& member : members()) total += int64_t((member.*which).size());
    return total;
}

void BM_DecodeLzss(benchmark::State& state) {
    std::vector<Bytes> outputs;
    for (const Member& member : members()) outputs.emplace_back(member.data.size());
    for (auto _ : state) {
        for (size_t i = 0; i < members().size(); ++i) {
            velkan::LzssResult result = velkan::decodeLzss(members()[i].lzss, outputs[i]);
            benchmark::DoNotOptimize(result);
        }
        benchmark::ClobberMemory();
    }
    // The comparison stays outside the timed loop and sees what the last pass left in the buffers.
    for (size_t i = 0; i < members().size(); ++i) {
        if (outputs[i] != members()[i].data) state.SkipWithError("LZSS decoded wrongly");
    }
    // The rate counts unpacked bytes, the same total for both decoders, so it does not depend on
    // how tightly each format packs.
    state.SetBytesProcessed(state.iterations() * totalSize(&Member::data));
    state.counters["packed_bytes"] = double(totalSize(&Member::lzss));
}
BENCHMARK(BM_DecodeLzss)->Unit(benchmark::kMillisecond);

void BM_DecodeLzss_reference(benchmark::State& state) {
    std::vector<Bytes> outputs;
    for (const Member& member : members()) outputs.emplace_back(member.data.size());
    // Zeroed fields select zlib's default allocators and give inflateInit an empty input.
    z_stream stream{};
    inflateInit(&stream);
    for (auto _ : state) {
        for (size_t i = 0; i < members().size(); ++i) {
            // A reset keeps the allocated decoder state, so only the first set-up allocates it,
            // outside the loop.
            inflateReset(&stream);
            stream.next_in = const_cast<Bytef*>(members()[i].zlib.data());
            stream.avail_in = uInt(members()[i].zlib.size());
            stream.next_out = outputs[i].data();
            stream.avail_out = uInt(outputs[i].size());
            // All the input and room for all the output are supplied, so one Z_FINISH call can
            // complete the stream.
            benchmark::DoNotOptimize(inflate(&stream, Z_FINISH));
        }
        benchmark::ClobberMemory();
    }
    inflateEnd(&stream);
    for (size_t i = 0; i < members().size(); ++i) {
        if (outputs[i] != members()[i].data) state.SkipWithError("inflate decoded wrongly");
    }
    state.SetBytesProcessed(state.iterations() * totalSize(&Member::data));
    state.counters["packed_bytes"] = double(totalSize(&Member::zlib));
}
BENCHMARK(BM_DecodeLzss_reference)->Name("BM_DecodeLzss/reference")->Unit(benchmark::kMillisecond);

}  // namespace
