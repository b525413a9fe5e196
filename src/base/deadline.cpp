#include "base/deadline.h"

#include <algorithm>

namespace velkan {
namespace {

// Farther than this the wrapping clock cannot tell ahead from behind.
constexpr int64_t kFarthestAheadMs = INT32_MAX;

}  // namespace

void Deadline::ahead(int64_t ms) {
    ms = std::clamp<int64_t>(ms, 0, kFarthestAheadMs);
    if (!aheadMs_ || ms < *aheadMs_) aheadMs_ = ms;
}

void Deadline::at(uint32_t momentMs) {
    ahead(int32_t(momentMs - now_));
}

void Deadline::after(uint32_t sinceMs, int64_t spanMs) {
    ahead(spanMs - int64_t(uint32_t(now_ - sinceMs)));
}

std::optional<uint32_t> Deadline::moment() const {
    if (!aheadMs_) return std::nullopt;
    return now_ + uint32_t(*aheadMs_);
}

}  // namespace velkan
