// Sound libraries probing for a sound server (PulseAudio's clients) and Qt
// make their folders in the runtime directory, or in the temporary directory
// when there is none: a test program linked with this file gets a runtime
// directory of its own, removed with everything in it when the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkan::test {
namespace {

class PrivateRuntimeDir : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velkan-runtime-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

[[maybe_unused]] const auto* const kPrivateRuntimeDir =
    ::testing::AddGlobalTestEnvironment(new PrivateRuntimeDir);

}  // namespace
}  // namespace velkan::test
