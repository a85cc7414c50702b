/*
 * Pins down where the guarded functions throw a UserError, where they return a number, and where a
 * power gives the missing value instead, with errno left at zero in the power cases.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "kit/guarded_math.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"

namespace orvan {
namespace {

TEST(GuardedMath, RefusesArgumentsOutsideTheDomain)
{
    EXPECT_THROW(SafeDivide(1, -0.0), platform::UserError);
    EXPECT_THROW(SafeDivide(0, 0), platform::UserError);
    EXPECT_THROW(SafePow(-8, 1.0 / 3), platform::UserError);
    // This is 2^32, whose low 32 bits are all zero: an exponent cut to 32 bits would become 0 and
    // give 1.
    EXPECT_THROW(SafePow(-8, 4294967296.0), platform::UserError); // not a 32-bit whole number
    EXPECT_THROW(SafeExp(701.01), platform::UserError);
    EXPECT_THROW(SafeSqrt(-1e-300), platform::UserError);
    EXPECT_THROW(SafeLog(0), platform::UserError);
    EXPECT_THROW(SafeLog10(-1), platform::UserError);
    // NaN compares false with everything, so a bare x < 0 check would let it through.
    EXPECT_THROW(SafeSqrt(std::nan("")), platform::UserError);
}

TEST(GuardedMath, ComputesAtTheEdgesOfTheDomain)
{
    EXPECT_DOUBLE_EQ(SafeDivide(1, 1e-300), 1e300);
    EXPECT_EQ(SafePow(-8, 3), -512);
    EXPECT_EQ(SafePow(0, 0.5), 0);
    // The true value, about 2.2e-305, still fits a double; the result is exactly 0 because the
    // cut-off lies between -701 and -701.5.
    EXPECT_EQ(SafeExp(-701.5), 0.0);
    // Dividing makes the tolerance relative; an absolute 1e-11 would accept even 0 here.
    EXPECT_NEAR(SafeExp(-701) / 3.62717229705e-305, 1, 1e-11);
    EXPECT_NEAR(SafeExp(701) / 2.75696856423e304, 1, 1e-11);
    EXPECT_EQ(SafeSqrt(0), 0);
    EXPECT_EQ(SafeLog10(1000), 3);
}

TEST(GuardedMath, PowerErrorsOfTheRunTimeLibraryGiveTheMissingValue)
{
    errno = 0;
    EXPECT_EQ(SafePow(10, 400), records::kMissing); // overflow
    EXPECT_EQ(SafePow(0, -1), records::kMissing);   // pole
    EXPECT_EQ(errno, 0);
}

TEST(GuardedMath, APowerThatUnderflowsKeepsItsValue)
{
    // A power below the normal range is a number (a leaf unit, a tick label), not missing:
    // the missing value would travel on as -32768.
    struct Case {
        double x, y, expected;
    };
    // 1e-308 is subnormal and 2^-1074 is the smallest positive double, while 1e-400 rounds to 0.
    for (const Case& c :
         {Case{1e-200, 2, 0.0}, Case{10, -400, 0.0}, Case{10, -308, 1e-308}, Case{0.5, 1074, 0x1p-1074}}) {
        errno = 0;
        EXPECT_EQ(SafePow(c.x, c.y), c.expected) << c.x << "^" << c.y;
        EXPECT_EQ(errno, 0);
    }
}

} // namespace
} // namespace orvan
