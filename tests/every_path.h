#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics/pixels/isa.h"

namespace velkan {

// A test run once on every processor path this machine has, with the pixel
// kernels on that path: TEST_P in a suite derived from it, and
// RUN_ON_EVERY_PATH(suite).
class OnEveryPath : public testing::TestWithParam<Isa> {
protected:
    void SetUp() override { useIsa(GetParam()); }
    void TearDown() override { useIsa(before_); }

private:
    Isa before_ = activeIsa();
};

inline std::vector<Isa> pathsOfThisMachine() {
    std::vector<Isa> paths;
    for (Isa isa : kIsas) {
        if (hasIsa(isa)) paths.push_back(isa);
    }
    return paths;
}

// Shown in a test's name and its parameter.
inline void PrintTo(Isa isa, std::ostream* out) {
    *out << isaName(isa);
}

inline std::string pathName(const testing::TestParamInfo<Isa>& info) {
    return std::string(isaName(info.param));
}

#define RUN_ON_EVERY_PATH(suite) \
    INSTANTIATE_TEST_SUITE_P(EveryPath, suite, testing::ValuesIn(pathsOfThisMachine()), pathName)

}  // namespace velkan
