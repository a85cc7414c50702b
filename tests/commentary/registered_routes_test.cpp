// The Commentator's routes as the program's analyses register them from their descriptors:
// each code and section reaches its builder with its case, and a code without a descriptor has
// no route of its own.

#include <gtest/gtest.h>

#include "analysis/framework/framework_state.h"
#include "commentary/crosstab_text.h"
#include "commentary/multifactor_text.h"
#include "commentary/one_variable_text.h"
#include "commentary/oneway_text.h"
#include "commentary/plot_text.h"
#include "commentary/routing.h"
#include "commentary/simple_regression_text.h"

namespace orvan::test {
namespace {

// The Commentator's cases of the program's analyses, as their descriptors register them.
TEST(RegisteredCommentary, EachCodeReachesItsBuilderWithItsCase)
{
    (void)framework(); // registers the program's own analyses
    struct Case {
        int code;
        int section;
        records::CommentaryBuilder builder;
        int caseNumber;
    };
    const Case cases[] = {
        {1616, 4, notarin::BuildOneVariableText, 4},
        {1664, 9, notarin::BuildOneVariableText, 26},
        {2682, 1, notarin::BuildOneVariableText, 25},
        {1632, 3, notarin::BuildSimpleRegressionText, 3},
        {1744, 9, notarin::BuildPlotText, 1},
        {1760, 8, notarin::BuildPlotText, 2},
        {1760, 9, notarin::BuildPlotText, 9},
        {1792, 2, notarin::BuildPlotText, 4},
        {1840, 8, notarin::BuildPlotText, 6},
        {1930, 2, notarin::BuildOneWayText, 32},
        {2698, 8, notarin::BuildOneWayText, 10},
        {2698, 1, notarin::BuildOneWayText, 21},
        {2666, 3, notarin::BuildCrosstabText, 17},
        {2874, 8, notarin::BuildCrosstabText, 36},
        {1904, 5, notarin::BuildMultifactorText, 5},
    };
    for (const Case& c : cases) {
        const auto route = notarin::builtInRoute(c.code, c.section);
        ASSERT_TRUE(route) << c.code;
        EXPECT_EQ(route->builder, c.builder) << c.code;
        EXPECT_EQ(route->caseNumber, c.caseNumber) << c.code << " section " << c.section;
    }
    EXPECT_FALSE(notarin::builtInRoute(2538, 1));
}

} // namespace
} // namespace orvan::test
