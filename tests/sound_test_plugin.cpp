// A sound plug-in for the tests: its "compressed" files are the playable
// file with a four-byte "SND!" in front, which "expand" takes off.
#include <fstream>
#include <iterator>
#include <string>

extern "C" __attribute__((visibility("default"))) int expand(const char* source,
                                                             const char* destination) {
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(destination, std::ios::binary) << bytes.substr(bytes.size() < 4 ? 0 : 4);
    return 0;
}
