#pragma once
// Save, global and environment files written by hand, field by field, and
// games that save in one run and load in the next.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "test_support.h"

namespace velkan::test {

// The two field kinds: a little-endian 32-bit integer, a string and its NUL.
struct Fields {
    std::string bytes;
    Fields& i(int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += char(uint32_t(value) >> shift);
        return *this;
    }
    Fields& s(std::string_view text) {
        bytes += text;
        bytes += '\0';
        return *this;
    }
};

// Points XDG_DATA_HOME at a folder of the test's own while it lives.
class DataHome {
public:
    DataHome() : old_(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "") {
        ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    }
    ~DataHome() {
        if (old_.empty()) {
            ::unsetenv("XDG_DATA_HOME");
        } else {
            ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
        }
    }
    const GameDir& dir() const { return dir_; }

private:
    std::string old_;
    GameDir dir_;
};

}  // namespace velkan::test
