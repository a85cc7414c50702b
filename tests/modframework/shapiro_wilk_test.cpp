// Shapiro and Wilk's test against R's shapiro.test for n from 3 to 2000.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modules/framework/shapiro_wilk.h"
#include "tests/basic3/tervale_test_data.h"

namespace {

using tervale::test::ExpectRelative;

// Each reference row names a data set, a column and a sample size, from which the values are
// rebuilt and compared with the tabulated W and p.
TEST(ShapiroWilk, ShapiroWilkMatchesR)
{
    auto reference = tervale::test::ReadCsvColumns("tervale/shapiro_wilk.csv");
    // An empty table would run no case and let the test pass.
    ASSERT_FALSE(reference["n"].empty());
    for (std::size_t k = 0; k < reference["n"].size(); ++k) {
        const auto values = tervale::test::CaseValues(reference["set"][k], reference["column"][k], std::stoul(reference["n"][k]));
        const std::string what = reference["column"][k] + " n=" + reference["n"][k];
        const auto test = modframework::ShapiroWilkTest(values);
        // The assertion stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(test) << what;
        ExpectRelative(test->statistic, reference["w"][k], 1e-12, what);
        ExpectRelative(test->pValue, reference["p"][k], 1e-9, what);
    }
    // Two values are below the smallest size, 3, and the three equal ones have no spread to divide
    // by.
    EXPECT_FALSE(modframework::ShapiroWilkTest(std::vector<double>{1, 2}));
    EXPECT_FALSE(modframework::ShapiroWilkTest(std::vector<double>{3, 3, 3}));
}

} // namespace
