// What the panes of principal components make of the record: the first component's equation
// of the Commentator and the tips of the biplot's variables.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/multv_interpret.h"
#include "records/analysis_record.h"

namespace {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

TEST(ComponentsPanes, FirstComponentEquationSignsEachTerm)
{
    Record record;
    record.variableCount = 3;
    record.variableTable[0].expression = " X1 ";
    record.variableTable[1].expression = "X2";
    record.variableTable[2].expression = "X3";
    // Weights row-major, p x p: the first column is what the equation shows. A negative first
    // term is joined to its sign in the factor and canonical paragraphs and spaced as the later
    // terms are in the principal components' one.
    using polmare::FirstTermSign;
    const struct {
        std::vector<double> weights;
        FirstTermSign sign;
        const char* equation;
    } cases[] = {
        {{0.5, 9, 9, -0.25, 9, 9, 0, 9, 9}, FirstTermSign::Joined, "0.5*X1 - 0.25*X2 + 0.0*X3"},
        {{0.5, 9, 9, -0.25, 9, 9, 0, 9, 9}, FirstTermSign::Spaced, "0.5*X1 - 0.25*X2 + 0.0*X3"},
        {{-0.5, 9, 9, 0.25, 9, 9, 1.5, 9, 9}, FirstTermSign::Joined, "-0.5*X1 + 0.25*X2 + 1.5*X3"},
        {{-0.5, 9, 9, 0.25, 9, 9, 1.5, 9, 9}, FirstTermSign::Spaced, " - 0.5*X1 + 0.25*X2 + 1.5*X3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(polmare::FirstComponentEquation(record, c.weights, 3, c.sign), c.equation);
}

TEST(ComponentsPanes, BiplotTipIsTheWeightTimesTheScoreSpan)
{
    // Two variables, components 0 and 1: variable 1 weighs 0.5 on component 0.
    const std::vector<double> weights = {0.1, 0.2, 0.5, -0.25};
    const std::array<double, 3> tip = polmare::BiplotTip(weights, 2, 1, {0, 1}, {4.0, 2.0, 0.0});
    EXPECT_DOUBLE_EQ(tip[0], 2.0);
    EXPECT_DOUBLE_EQ(tip[1], -0.5);
}

} // namespace
