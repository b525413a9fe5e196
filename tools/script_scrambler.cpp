// Scrambles a script for the single-file sources, or unscrambles one.
//
//   velkan-scramble [--key one|five] IN OUT
//
// Without --key, the key follows the scrambled file's name: "velk_sec.dat"
// takes the five-byte key, anything else the one-byte key of "velkorn.dat".
// Scrambling and unscrambling are the same operation.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "engine/script_keys.h"

namespace {

int usage() {
    std::cerr << "usage: velkan-scramble [--key one|five] IN OUT\n";
    return 2;
}

bool isFiveByteName(const std::string& path) {
    return std::filesystem::path(path).filename() == velkan::kFiveByteKeyFile;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key;
    if (args.size() == 4 && args[0] == "--key") {
        key = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2 || (!key.empty() && key != "one" && key != "five")) return usage();
    const std::string& in = args[0];
    const std::string& out = args[1];
    bool five = key.empty() ? isFiveByteName(in) || isFiveByteName(out) : key == "five";

    std::ifstream input(in, std::ios::binary);
    if (!input) {
        std::cerr << "velkan-scramble: cannot read " << in << '\n';
        return 1;
    }
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(input), {});
    if (five) {
        velkan::applyKey(bytes, velkan::kFiveByteKey);
    } else {
        velkan::applyKey(bytes, std::span(&velkan::kOneByteKey, 1));
    }
    std::ofstream output(out, std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!output) {
        std::cerr << "velkan-scramble: cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
