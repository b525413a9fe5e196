#pragma once
#include <string>

namespace velkan {

struct ResourceState {
    // This run's private directory for extracted members; empty until made.
    std::string tempDir;
};

}  // namespace velkan
