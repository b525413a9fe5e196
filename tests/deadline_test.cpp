/*
 * Holds a Deadline to its rules: the earliest moment given to it wins, none given means no value,
 * and its unsigned 32-bit sums go on past the clock's wrap.
 */
#include <gtest/gtest.h>

#include "base/deadline.h"

namespace velkan::test {
namespace {

TEST(Deadline, TheEarliestPartCountsAndWhatIsPastIsDueNow) {
    Deadline none(1000);
    EXPECT_FALSE(none.moment().has_value());

    Deadline some(1000);
    some.at(1500);
    some.after(900, 400);  // 1300
    some.at(1700);
    EXPECT_EQ(some.moment(), 1300u);
    some.after(1000, -5);
    EXPECT_EQ(some.moment(), 1000u);

    Deadline past(1000);
    past.at(999);
    EXPECT_EQ(past.moment(), 1000u);
}

TEST(Deadline, MomentsAcrossTheClocksWrap) {
    Deadline wrapped(0xFFFFFF00u);
    // 0x100 is the smaller number, yet it lies 0x200 ahead of the clock, so it is not past.
    wrapped.at(0x100);
    EXPECT_EQ(wrapped.moment(), 0x100u);

    Deadline since(0x10);
    since.after(0xFFFFFFF0u, 100);  // 0x20 have passed
    EXPECT_EQ(since.moment(), 0x10u + 100 - 0x20);

    // Spans beyond the clock's reach end where the signed difference does.
    Deadline far(0);
    far.after(0, int64_t(1) << 40);
    EXPECT_EQ(far.moment(), uint32_t(INT32_MAX));
}

}  // namespace
}  // namespace velkan::test
