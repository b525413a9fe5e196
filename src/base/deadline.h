#pragma once
#include <cstdint>
#include <optional>

namespace velkan {

// The earliest moment a wait has to look again at what it waits for, on the
// wrapping millisecond clock. Each part of the wait adds the moment its own
// state changes at; none at all means only an event can change anything.
class Deadline {
public:
    explicit Deadline(uint32_t nowMs) : now_(nowMs) {}

    // Due at `momentMs`, taken as a signed difference from now.
    void at(uint32_t momentMs);
    // Due once `spanMs` have passed since `sinceMs`, the elapsed time taken as
    // an unsigned difference; a span that is not positive is due now.
    void after(uint32_t sinceMs, int64_t spanMs);
    // The wait's state ends it already: it only takes its one event.
    void dueNow() { ahead(0); }

    std::optional<uint32_t> moment() const;

private:
    void ahead(int64_t ms);

    uint32_t now_;
    std::optional<int64_t> aheadMs_;
};

}  // namespace velkan
