// The Analysis Summary and Model Coefficients of General Linear Models on a record computed in
// place, every printed number checked against reference values of an independent fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_comparisons.h"
#include "kit/critical_value_table.h"
#include "modules/regression/glm_means.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_plots.h"
#include "modules/regression/glm_summary_panes.h"
#include "kit/graph_builder.h"
#include "graphics/lumira.h"
#include "modules/framework/module_graph_pane.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace mf = modframework;

// A record without views: UpdateAllViews does nothing, so the module code can run on it with no
// window open.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

std::vector<std::vector<std::string>> readCsv(const std::string& name)
{
    return orvan::test::readCsv(orvan::test::dataFile("glm", name)).rows;
}

// The tests look keys up with operator[], which needs a map they can change and adds an empty
// vector for an unknown key. A key used in a test must therefore be in the file, with as many
// values as the test indexes.
std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "glm" / "summary_ref.txt");
}

// Splits at CR LF and drops the line ends: "a\r\nb\r\n" gives "a" and "b", with from ending at 6,
// the size of the text. A tail without CR LF is not returned, but it fails the expectation at the
// end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
    return lines;
}

// The whole line has to match, trailing blanks included. Where it stands in the text is not
// checked, so tests that care about order index the lines instead.
bool hasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

// Degrees of freedom are printed right-aligned in seven columns: 5 becomes six blanks and a 5.
std::string d7(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%7d", value);
    return buffer;
}

class GlmSummaryPanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        mf::moduleContext().useResourceModule("PELNOR");
        // GLMCompute is handed no record, so the one under test has to be registered here before a
        // test calls it.
        mf::fileRecord(0, &record, nullptr);
        record.optionBlock1[kOptConstant] = 1;
        record.optionBlock1[kOptTypeIII] = 1;
        record.setOptionValue(kValueCoefficientLevel, 95.0);
    }
    void TearDown() override
    {
        // The record is a member of the fixture and dies with it, so the registration is taken
        // back first and leaves no pointer to a dead record for the next test.
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().useResourceModule({});
    }

    // len on supp (text) and dose (numbers), both categorical, with their interaction.
    void fillToothGrowth()
    {
        const auto rows = readCsv("ToothGrowth.csv");
        std::vector<double> len, dose;
        std::string supp;
        for (const auto& row : rows) {
            len.push_back(std::stod(row[0]));
            // A text column is one string of fields of equal width, with no separators. The codes
            // here are two characters long and width is set to 2 below, so row r starts at
            // character 2r.
            supp += row[1];
            dose.push_back(std::stod(row[2]));
        }
        record.rowsAtSetup = static_cast<std::int32_t>(rows.size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptCategoricalCount] = 2;
        record.variableTable[0].expression = "len";
        record.variableTable[0].data = len;
        record.columnTable[0].expression = "supp";
        record.columnTable[0].data = supp;
        record.columnTable[0].width = 2;
        record.columnTable[1].expression = "dose";
        record.columnTable[1].data = dose;
        // The letters stand for the columns by position, A for supp and B for dose, one effect to
        // a line. This order also numbers the effects: 0 and 1 for the main effects, 2 for the
        // interaction.
        record.columnTable[kBModelText].expression = "A\r\nB\r\nA*B";
    }

    // uptake on Type (text) and the plant number within it, which repeats across the types and
    // whose highest number is missing from one of them.
    void fillNestedPlants()
    {
        const auto rows = readCsv("co2_nested.csv");
        std::vector<double> uptake, plant;
        std::string type;
        for (const auto& row : rows) {
            std::string code = row[0];
            // "Mississippi" fills the eleven characters and "Quebec" is padded with five blanks.
            // Without the padding, the fields after the first shorter name would be cut at the
            // wrong places.
            code.resize(11, ' ');
            type += code;
            plant.push_back(std::stod(row[1]));
            uptake.push_back(std::stod(row[2]));
        }
        record.rowsAtSetup = static_cast<std::int32_t>(rows.size());
        record.optionBlock1[kOptDependentCount] = 1;
        record.optionBlock1[kOptCategoricalCount] = 2;
        record.variableTable[0].expression = "uptake";
        record.variableTable[0].data = uptake;
        record.columnTable[0].expression = "Type";
        record.columnTable[0].data = type;
        record.columnTable[0].width = 11;
        record.columnTable[1].expression = "PlantNo";
        record.columnTable[1].data = plant;
        // B(A) nests the plant number in the type, so plant 1 of one type and plant 1 of the other
        // are different plants. B has no line of its own.
        record.columnTable[kBModelText].expression = "A\r\nB(A)";
    }

    Record record;
};

TEST_F(GlmSummaryPanes, AnalysisSummaryOfAFactorialModelAgreesWithTheReferenceFit)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmSummaryText(record));
    const auto& a = ref["anova"];
    // The degrees of freedom are written out: 1 for supp, 2 for dose and 2 for their interaction
    // make 5 for the model, which leaves 60 - 6 = 54 for the residual and 59 in total.
    EXPECT_TRUE(hasLine(lines, "Model            " + mf::FormatNumberRight(a[0], 16) + d7(5) +
                                   mf::FormatNumberRight(a[2], 13) + mf::FormatFixed(a[3], 11, 2) +
                                   mf::FormatFixed(a[4], 13, 4)));
    EXPECT_TRUE(hasLine(lines, "Residual         " + mf::FormatNumberRight(a[5], 16) + d7(54) +
                                   mf::FormatNumberRight(a[7], 13)));
    EXPECT_TRUE(hasLine(lines, "Total (Corr.)    " + mf::FormatNumberRight(a[8], 16) + d7(59)));
    const char* names[] = {"supp", "dose", "supp*dose"};
    for (int e = 0; e < 3; ++e) {
        const auto& t = ref["type3_" + std::to_string(e + 1)];
        std::string name = names[e];
        // Names fill 26 columns and one blank follows, so the numbers begin at column 27. The
        // corrected total further down lines up with them: 17 characters and 10 blanks.
        name.resize(26, ' ');
        EXPECT_TRUE(hasLine(lines, name + " " + mf::FormatNumberRight(t[0], 14) + d7(static_cast<int>(t[1])) +
                                       mf::FormatNumberRight(t[2], 14) + mf::FormatFixed(t[3], 11, 2) + "     " +
                                       mf::FormatFixed(t[4], 6, 4, mf::OpenSide::Blank)))
            << names[e];
    }
    EXPECT_TRUE(hasLine(lines, "Total (corrected)          " + mf::FormatNumberRight(a[8], 14) + d7(59)));
    EXPECT_TRUE(hasLine(lines, "All F-ratios are based on the residual mean square error."));
    const auto& f = ref["fit"];
    EXPECT_TRUE(hasLine(lines, "R-Squared = " + mf::FormatNumber(f[0], 16) + " percent"));
    EXPECT_TRUE(hasLine(lines, "R-Squared (adjusted for d.f.) = " + mf::FormatNumber(f[1], 16) + " percent"));
    EXPECT_TRUE(hasLine(lines, "Standard Error of Est. = " + mf::FormatNumber(f[2], 16)));
    EXPECT_TRUE(hasLine(lines, "Mean absolute error = " + mf::FormatNumber(f[3], 16)));
    EXPECT_TRUE(hasLine(lines, "Durbin-Watson statistic = " + mf::FormatNumber(f[4], 16)));
    const auto& r = ref["residuals"];
    // Only the first of the two value columns is filled. The second must still be there as 16
    // blanks, because the comparison takes in the end of the line.
    EXPECT_TRUE(hasLine(lines, "MSE   " + mf::FormatNumberLeft(r[1], 16) + " " + std::string(16, ' ')));
    EXPECT_TRUE(hasLine(lines, "MAPE  " + mf::FormatNumberLeft(r[3], 16) + " " + std::string(16, ' ')));
    // The record holds R-squared as a number too, in percent like the printed one. It is not
    // rounded for display, hence the tolerance instead of a text comparison.
    EXPECT_NEAR(record.paneResultDoubles[2], f[0], 1e-9);
}

TEST_F(GlmSummaryPanes, CoefficientsWithIntervalsAndBoundsAgreeWithTheReferenceFit)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    // A categorical column is named by the level it codes against the last one.
    const char* names[] = {"CONSTANT", "supp=OJ", "dose=0.5", "dose=1", "supp=OJ*dose=0.5", "supp=OJ*dose=1"};
    std::vector<std::string> lines = linesOf(GlmCoefficientsText(record));
    EXPECT_EQ(lines[0], "95.0% confidence intervals for coefficient estimates (len)");
    for (int k = 0; k < 6; ++k) {
        const auto& c = ref["coef_" + std::to_string(k)];
        std::string name = names[k];
        name.resize(20, ' ');
        // The constant has no variance inflation factor, and its place is filled with 12 blanks to
        // keep the line at full length.
        const std::string vif = k == 0 ? std::string(12, ' ') : mf::FormatNumberRight(c[4], 12);
        EXPECT_EQ(lines[static_cast<std::size_t>(5 + k)],
                  name + mf::FormatNumberRight(c[0], 15) + mf::FormatNumberRight(c[1], 15) +
                      mf::FormatNumberRight(c[2], 15) + mf::FormatNumberRight(c[3], 15) + vif)
            << k;
    }
    // One-sided lower bounds use t at the confidence level itself and leave the upper blank.
    record.optionBlock1[kOptIntervalType] = 1;
    lines = linesOf(GlmCoefficientsText(record));
    EXPECT_EQ(lines[0], "95.0% confidence bounds for coefficient estimates (len)");
    const auto& c = ref["coef_1"];
    // A two-sided 95 percent interval takes t at 0.975, with 2.5 percent left in each tail. A
    // lower bound leaves the whole 5 percent on one side, so it takes 0.95. The 54 is the residual
    // degrees of freedom.
    const double lower = c[0] - mf::TQuantile(0.95, 54) * c[1];
    // The first 20 columns are the name and the next 30 the estimate and its standard error. The
    // 30 that follow hold the lower bound and the blank upper one.
    EXPECT_EQ(lines[6].substr(20 + 30, 30), mf::FormatNumberRight(lower, 15) + std::string(15, ' '));
}

TEST_F(GlmSummaryPanes, MultivariateTestsAgreeWithTheReferenceFit)
{
    const auto rows = readCsv("infert.csv");
    std::vector<double> age, parity;
    std::string education;
    for (const auto& row : rows) {
        std::string level = row[0];
        // Seven characters to a level, matching the width set below, so that the rows stay aligned
        // in the joined string.
        level.resize(7, ' ');
        education += level;
        age.push_back(std::stod(row[1]));
        parity.push_back(std::stod(row[2]));
    }
    record.rowsAtSetup = static_cast<std::int32_t>(rows.size());
    // Two responses sit side by side in variableTable, and the multivariate option asks for tests
    // of both at once. The one factor goes to columnTable.
    record.optionBlock1[kOptDependentCount] = 2;
    record.optionBlock1[kOptCategoricalCount] = 1;
    record.optionBlock1[kOptMultivariate] = 1;
    record.variableTable[0].expression = "age";
    record.variableTable[0].data = age;
    record.variableTable[1].expression = "parity";
    record.variableTable[1].data = parity;
    record.columnTable[0].expression = "education";
    record.columnTable[0].data = education;
    record.columnTable[0].width = 7;
    record.columnTable[kBModelText].expression = "A";
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmSummaryText(record));
    // Of each reference row only the value, F and the P-value are printed, at positions 0, 1 and
    // 4. Roy's root is printed without F and P-value, so its line is put together separately.
    const auto statistic = [&](const std::string& label, const std::vector<double>& v) {
        return label + mf::FormatNumber(v[0], 16) + "  F = " + mf::FormatNumber(v[1], 16) +
               "  P-value = " + mf::FormatProbability(v[4], 16);
    };
    EXPECT_TRUE(hasLine(lines, statistic("Wilks' lambda = ", ref["manova_Wilks"])));
    EXPECT_TRUE(hasLine(lines, statistic("Pillai trace = ", ref["manova_Pillai"])));
    EXPECT_TRUE(hasLine(lines, statistic("Hotelling-Lawley trace = ", ref["manova_HotellingLawley"])));
    // s = min(2, 2), m = (|2 - 2| - 1) / 2, n = (245 - 2 - 1) / 2.
    EXPECT_TRUE(hasLine(lines, "Roy's greatest root = " + mf::FormatNumber(ref["manova_Roy"][0], 16) +
                                   "  s = 2  m = -0.5  n = 121.0"));
}

TEST_F(GlmSummaryPanes, LeastSquaresMeansOfMainEffectsAndCellsAgreeWithTheReferenceFit)
{
    fillToothGrowth();
    record.setOptionValue(kValueMeansLevel, 95.0);
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    const std::vector<std::string> lines = linesOf(GlmMeansText(record));
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Table of Least Squares Means for len");
    EXPECT_EQ(lines[1], "with 95.0 Percent Confidence Intervals");
    // The count takes 8 columns and a blank, the four numbers 13 + 12 + 12 + 12 = 49, together 58.
    // With a level column of 22 that makes a line of 80.
    const auto numbersOf = [](const std::vector<double>& v) {
        std::string text;
        char count[16];
        std::snprintf(count, sizeof count, "%-8d", static_cast<int>(v[0]));
        text = std::string(count) + " ";
        const int widths[] = {13, 12, 12, 12};
        for (int k = 0; k < 4; ++k) {
            std::string number = mf::FormatNumber(v[static_cast<std::size_t>(k + 1)], widths[k]);
            // FormatNumber is given the width, but the blanks after the number are added here, so
            // the columns are left-aligned.
            number.resize(static_cast<std::size_t>(widths[k]), ' ');
            text += number;
        }
        return text;
    };
    // Grand mean, supp's two levels, dose's three, the six cells: the level column is 22 wide
    // for a main effect and 21 for a cell.
    EXPECT_EQ(lines[6], "GRAND MEAN            " + numbersOf(ref["lsm_grand"]));
    EXPECT_EQ(lines[7], "supp");
    EXPECT_EQ(lines[8], "OJ                    " + numbersOf(ref["lsm_supp_1"]));
    EXPECT_EQ(lines[9], "VC                    " + numbersOf(ref["lsm_supp_2"]));
    EXPECT_EQ(lines[10], "dose");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(11 + k)].substr(22),
                  numbersOf(ref["lsm_dose_" + std::to_string(k + 1)]));
    EXPECT_EQ(lines[14], "supp by dose");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(15 + k)].substr(21),
                  numbersOf(ref["lsm_cell_" + std::to_string(k / 3 + 1) + std::to_string(k % 3 + 1)]));
    EXPECT_EQ(lines[15].substr(0, 11), "OJ         ");
    // The result is the position of the effect in the model text, counted from 0: dose is factor 1
    // and its main effect is the second line.
    EXPECT_EQ(FindFactorMainEffect(record, 1), 1);
}

TEST_F(GlmSummaryPanes, LeastSquaresMeansOfANestedEffectCodeEachLevelWithinItsOwnCell)
{
    fillNestedPlants();
    record.setOptionValue(kValueMeansLevel, 95.0);
    ASSERT_EQ(GLMCompute(0, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    auto ref = orvan::test::readReferenceValues(orvan::test::testDataDir() / "glm" / "co2_nested_ref.txt");
    ASSERT_FALSE(ref.empty());
    // The same columns as in the factorial table: a count, then four numbers 13, 12, 12 and 12
    // wide.
    const auto numbersOf = [](const std::vector<double>& v) {
        char count[16];
        std::snprintf(count, sizeof count, "%-8d", static_cast<int>(v[0]));
        std::string text = std::string(count) + " ";
        const int widths[] = {13, 12, 12, 12};
        for (int k = 0; k < 4; ++k) {
            std::string number = mf::FormatNumber(v[static_cast<std::size_t>(k + 1)], widths[k]);
            number.resize(static_cast<std::size_t>(widths[k]), ' ');
            text += number;
        }
        return text;
    };
    const std::vector<std::string> lines = linesOf(GlmMeansText(record));
    // Six heading lines, the grand mean, three lines for Type, six for the nested effect and the
    // closing rule make 17. A line printed for the empty cell would make it 18.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[6], "GRAND MEAN            " + numbersOf(ref["lsm_grand"]));
    EXPECT_EQ(lines[7], "Type");
    EXPECT_EQ(lines[8], "Mississippi           " + numbersOf(ref["lsm_A_1"]));
    EXPECT_EQ(lines[9], "Quebec                " + numbersOf(ref["lsm_A_2"]));
    // The plant number outer, the type fastest; number 3 has no Mississippi rows and no line.
    EXPECT_EQ(lines[10], "PlantNo within Type");
    // Level names in a cell line are cut to ten characters, so "Mississippi" loses its last letter
    // here, though it is printed whole on its own main-effect line.
    const char* levels[] = {"1          Mississipp ", "1          Quebec     ", "2          Mississipp ",
                            "2          Quebec     ", "3          Quebec     "};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(11 + k)],
                  levels[k] + numbersOf(ref["lsm_cell_" + std::to_string(k + 1)]));
    EXPECT_EQ(lines[16], std::string(80, '-'));

    // The type's means stay where the comparisons and plots look for them.
    EXPECT_EQ(FindFactorMainEffect(record, 0), 0);
    // PlantNo occurs only inside B(A), so it has no main effect. The large negative value says so
    // and cannot be mistaken for a position in the model.
    EXPECT_EQ(FindFactorMainEffect(record, 1), -32768);
    const LeastSquaresMeans means = ComputeLeastSquaresMeans(record);
    ASSERT_EQ(means.firstCell.size(), 2u);
    // The means lie in one array: the grand mean at 0, the two types at 1 and 2, the nested cells
    // from 3 on.
    EXPECT_EQ(means.firstCell[0], 1);
    EXPECT_EQ(means.firstCell[1], 3);
    // The nested effect keeps 3 x 2 = 6 places. The empty cell has one too although it gets no
    // printed line, so cell positions can still be worked out from the level numbers.
    EXPECT_EQ(means.mean.size(), 3u + 6u);

    // A categorical factor outside the model, blank on every row of one cell, changes nothing.
    const std::string before = GlmMeansText(record);
    const std::string& type = std::get<std::string>(record.columnTable[0].data);
    const std::vector<double>& plant = std::get<std::vector<double>>(record.columnTable[1].data);
    std::string other;
    // Blank for the rows of Quebec plant 1, "x" for the others. If a blank in this column made the
    // fit drop rows, that cell would lose its data and the table would change.
    for (std::size_t row = 0; row < plant.size(); ++row)
        other += type.compare(row * 11, 6, "Quebec") == 0 && plant[row] == 1.0 ? " " : "x";
    // The third factor is counted as categorical, but the model text still has no C, so it must
    // not affect which rows are used.
    record.optionBlock1[kOptCategoricalCount] = 3;
    record.columnTable[2].expression = "other";
    record.columnTable[2].data = other;
    record.columnTable[2].width = 1;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    EXPECT_EQ(GlmMeansText(record), before);
}

// The means the panes share are kept once per computation: what they read equals a fresh
// computation after every recompute (new data, a new model, a failed fit), and a recompute leaves
// nothing of the previous fit behind.
TEST_F(GlmSummaryPanes, KeptLeastSquaresMeansFollowEachComputation)
{
    fillToothGrowth();
    record.setOptionValue(kValueMeansLevel, 95.0);
    // Compares the shared means with a direct computation from the present fit. The fresh result
    // is returned so that a caller can hold it against that of another step.
    const auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        const LeastSquaresMeans fresh = ComputeLeastSquaresMeans(record);
        for (int read = 0; read < 2; ++read) { // computed and kept, then read back
            const LeastSquaresMeans kept = LeastSquaresMeansOf(record);
            EXPECT_EQ(kept.mean, fresh.mean);
            EXPECT_EQ(kept.unscaled, fresh.unscaled);
            EXPECT_EQ(kept.count, fresh.count);
            EXPECT_EQ(kept.firstCell, fresh.firstCell);
        }
        return fresh;
    };
    // The table entry is looked at directly, because asking for the means through
    // LeastSquaresMeansOf could fill it and hide the answer.
    const auto kept = [&] { return record.variableTable[kAKeptMeans].hasData(); };

    ASSERT_EQ(GLMCompute(0, 1), 1);
    // The fit alone stores no means. The first pane that needs them does, as the check after
    // GlmMeansText shows.
    EXPECT_FALSE(kept());
    const std::string firstText = GlmMeansText(record);
    EXPECT_TRUE(kept());
    const LeastSquaresMeans first = expectFresh("first fit");

    // Other data: the recompute drops the kept means and the panes show the new fit.
    auto& len = std::get<std::vector<double>>(record.variableTable[0].data);
    // len refers to the data inside the record, so this changes the response the next fit reads.
    // Ten more in one row moves the means enough to tell the two fits apart.
    len[0] += 10.0;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    EXPECT_FALSE(kept());
    const LeastSquaresMeans second = expectFresh("other data");
    EXPECT_NE(second.mean, first.mean);
    EXPECT_NE(GlmMeansText(record), firstText);

    // Another model: fewer effects, so other cells.
    record.columnTable[kBModelText].expression = "A\r\nB";
    ASSERT_EQ(GLMCompute(0, 1), 1);
    // Two effects are left, so there are two starting positions. Means kept from the earlier model
    // would still show three.
    EXPECT_EQ(expectFresh("another model").firstCell.size(), 2u);

    // A fit that fails keeps nothing.
    const std::size_t rows = len.size();
    record.variableTable[0].data = std::vector<double>(rows, kGlmMissing);
    GLMCompute(0, 1);
    EXPECT_NE(record.errorMessageId, 0);
    EXPECT_FALSE(kept());
}

TEST_F(GlmSummaryPanes, PairwiseComparisonsGiveReferenceLimitsAndGroups)
{
    fillToothGrowth();
    record.setOptionValue(kValueComparisonLevel, 95.0);
    record.optionBlock1[kOptComparedFactor] = 1; // dose
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = reference();
    // Numbers are formatted to 16 characters and padded to a field of 18, the width of the
    // estimate and limit columns.
    const auto field = [](double v) {
        std::string text = mf::FormatNumber(v, 16);
        text.resize(18, ' ');
        return text;
    };
    // Positions 0 and 2 are the first and third differences, 0.5 - 1 and 1 - 2. Position 3 is the
    // half-width, one number for the three pairs because each dose has 20 rows.
    const auto& lsd = ref["lsd_dose"];
    const auto& other = ref["scheffe_bonferroni_dose"];
    struct Case {
        int method;
        const char* name;
        double halfWidth;
    };
    for (const Case& c : {Case{0, "LSD", lsd[3]}, Case{1, "Tukey HSD", ref["tukey_dose"][0]},
                          Case{2, "Scheffe", other[0]}, Case{3, "Bonferroni", other[1]}}) {
        // Only the option changes between the cases. The fit is not repeated, since the method
        // affects how the comparisons are made and not the model.
        record.optionBlock1[kOptComparisonMethod] = c.method;
        const std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
        EXPECT_EQ(lines[0], "Multiple Comparisons for len by dose");
        EXPECT_EQ(lines[3], std::string("Method: 95.0 percent ") + c.name);
        // Every pair differs: three groups of one level each, smallest mean first.
        EXPECT_EQ(lines[6].substr(0, 25), "0.5            20        ");
        // The marks begin at column 43, one column to a group. An X in the first for the first
        // level and in the third for the last means that these two share no group.
        EXPECT_EQ(lines[6].substr(43), "X  ");
        EXPECT_EQ(lines[8].substr(43), "  X");
        EXPECT_EQ(lines[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]) + "   " + field(c.halfWidth))
            << c.name;
        EXPECT_EQ(lines[14].substr(41, 18), field(lsd[2]));
        // Three levels give 3 x 2 / 2 = 3 pairs, and the next result counts those that differ
        // significantly, here also three.
        EXPECT_EQ(record.paneResults[5], 3);
        EXPECT_EQ(record.paneResults[6], 3);
    }
    // Newman-Keuls: adjacent means farther apart than their critical range form no window, so
    // every level stands alone and every pair differs; no limits are printed.
    record.optionBlock1[kOptComparisonMethod] = 5;
    std::vector<std::string> stepwise = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(stepwise[3], "Method: 95.0 percent Newman-Keuls");
    EXPECT_EQ(stepwise[6].substr(43), "X  ");
    // The expected line ends after the difference. The other methods add a gap of three blanks and
    // the half-width.
    EXPECT_EQ(stepwise[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]));
    EXPECT_EQ(record.paneResults[6], 3);

    // Versus the control level 1 (an option beyond the levels takes level 0).
    record.optionBlock1[kOptComparisonType] = 1;
    record.optionBlock1[kOptComparisonMethod] = 0;
    record.optionBlock1[kOptControlLevel] = 1;
    std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
    // Control level 1 is dose 1, counted from 0, so the pairs are 0.5 - 1 and 2 - 1. The control
    // comes second in each.
    EXPECT_EQ(lines[12], std::string("0.5 - 1").append(32, ' ') + " *" + field(lsd[0]) + "   " + field(lsd[3]));
    EXPECT_EQ(lines[13].substr(0, 9), "2 - 1    ");
    record.optionBlock1[kOptControlLevel] = 5;
    lines = linesOf(GlmComparisonsText(record));
    // Option 5 is beyond the three doses, so dose 0.5 becomes the control and the first pair is 1
    // - 0.5.
    EXPECT_EQ(lines[12].substr(0, 9), "1 - 0.5  ");

    // The factor's own main effect is found wherever the model lists it.
    record.columnTable[kBModelText].expression = "B\r\nA*B\r\nA";
    record.optionBlock1[kOptComparisonType] = 0;
    record.optionBlock1[kOptComparedFactor] = 0;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[0], "Multiple Comparisons for len by supp");
    // VC has the smaller mean and is listed first, with 30 rows. The pair is still named in level
    // order, OJ - VC, and stands one line higher than with dose because the level table is one
    // line shorter.
    EXPECT_EQ(lines[6].substr(0, 25), "VC             30        ");
    EXPECT_EQ(lines[11].substr(0, 7), "OJ - VC");
    record.columnTable[kBModelText].expression = "A\r\nB\r\nA*B";
    ASSERT_EQ(GLMCompute(0, 1), 1);

    // A factor outside the categorical ones, or one the model leaves out.
    record.optionBlock1[kOptComparedFactor] = 2;
    // Factors 0 and 1 are the two categorical ones, so 2 is out of range. The message is then the
    // whole text, without the title.
    EXPECT_EQ(GlmComparisonsText(record), "Selected factor is not categorical.\r\n");
    record.columnTable[kBModelText].expression = "A";
    record.optionBlock1[kOptComparedFactor] = 1;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    // Dose is still a categorical factor, but the model is A alone. find() is used because other
    // text may stand around the message.
    EXPECT_NE(GlmComparisonsText(record).find("Selected factor is not in the model."), std::string::npos);
}

std::map<std::string, std::vector<double>> comparisonReference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "glm" / "comparisons_ref.txt");
}

std::string padded(double value)
{
    std::string text = mf::FormatNumber(value, 16);
    text.resize(18, ' ');
    return text;
}

TEST_F(GlmSummaryPanes, DunnettUsesTheTabledCriticalValueAndSaysWhenItHasNone)
{
    fillToothGrowth();
    const std::filesystem::path saved = orvan::criticalValueTablePath();
    // criticalValueTablePath() returns a reference to a setting shared by the whole program. The
    // old path is kept above and put back at the end, so that later tests do not read this table
    // or the missing one set below.
    orvan::criticalValueTablePath() = ORVAN_MULTT_TABLE;
    record.setOptionValue(kValueComparisonLevel, 95.0);
    record.optionBlock1[kOptComparedFactor] = 1; // dose, control 0.5
    record.optionBlock1[kOptComparisonType] = 1;
    record.optionBlock1[kOptComparisonMethod] = 7;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    auto ref = comparisonReference();
    const double mse = ref["mse_df"][0];
    // The arguments are the 54 residual degrees of freedom, the two doses compared with the
    // control, and the confidence level as a fraction.
    const double tabled = orvan::LookupCriticalValue(54, 2, 0.95);
    // The allowance is a tenth of a percent, about 0.0023, because a value looked up in a table
    // need not match the exact one to its last digit.
    EXPECT_NEAR(tabled, 2.271314, 0.001 * 2.271314); // the exact value for 54 df and 2 contrasts

    std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[3], "Method: 95.0 percent Dunnett");
    EXPECT_EQ(lines[4], "dose           Count     LS Mean");
    // The standard error of a difference of two means of 20 rows each is the root of mse x (1/20 +
    // 1/20), that is of mse / 10.
    const double halfWidth = tabled * std::sqrt(mse * (1.0 / 20 + 1.0 / 20));
    const auto& means = ref["dose_means"];
    EXPECT_EQ(lines[12],
              std::string("1 - 0.5").append(32, ' ') + " *" + padded(means[1] - means[0]) + "   " + padded(halfWidth));
    EXPECT_EQ(lines[13],
              std::string("2 - 0.5").append(32, ' ') + " *" + padded(means[2] - means[0]) + "   " + padded(halfWidth));
    // Three doses against one control make two comparisons, not the three pairs of the full
    // method.
    EXPECT_EQ(record.paneResults[5], 2);

    // No value in the table: the reason, on a line of its own, and no comparison.
    const std::string title = "Multiple Comparisons for len by dose\r\n\r\n";
    record.setOptionValue(kValueComparisonLevel, 97.5);
    EXPECT_EQ(GlmComparisonsText(record),
              title + "Dunnett's procedure not available except for 90%, 95%, or 99% intervals.\r\n");
    record.setOptionValue(kValueComparisonLevel, 95.0);
    // The folder does not exist, so the file cannot be opened. The level goes back to 95 first, or
    // the message about the level would still apply.
    orvan::criticalValueTablePath() = std::filesystem::temp_directory_path() / "no-such-dir" / "multt.tab";
    EXPECT_EQ(GlmComparisonsText(record),
              title + "Dunnett's procedure not available: the critical value table multt.tab cannot be read.\r\n");
    orvan::criticalValueTablePath() = saved;
}

TEST_F(GlmSummaryPanes, UserContrastsGiveReferenceEstimatesAndLimits)
{
    fillToothGrowth();
    const std::filesystem::path saved = orvan::criticalValueTablePath();
    orvan::criticalValueTablePath() = ORVAN_MULTT_TABLE;
    record.setOptionValue(kValueComparisonLevel, 95.0);
    record.optionBlock1[kOptComparedFactor] = 1;
    record.optionBlock1[kOptComparisonType] = 2;
    record.optionBlock1[kOptComparisonMethod] = 0;
    ASSERT_EQ(GLMCompute(0, 1), 1);
    // The comparison type asks for user contrasts, but none has been set yet. The text must say so
    // instead of printing an empty table.
    EXPECT_EQ(linesOf(GlmComparisonsText(record)).back(), "There are no valid comparisons to be made.");

    // Rows of three: a valid contrast, one that does not sum to zero, a second valid one.
    std::vector<double> h(kHypothesisDoubles, 0.0);
    const double rows[3][3] = {{1, -1, 0}, {1, 1, 0}, {1, 1, -2}};
    // The matrix is stored flat with as many numbers to a row as the factor has levels, so
    // contrast r starts at 3r. The rest stays zero and yields no further lines.
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 3; ++j)
            h[static_cast<std::size_t>(3 * r + j)] = rows[r][j];
    SetHypothesisMatrix(record, h);
    ASSERT_EQ(HypothesisMatrix(record), h);
    auto ref = comparisonReference();
    std::vector<std::string> lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[3], "Method: 95.0 percent LSD");
    EXPECT_EQ(lines[10], "Contrast                                 Estimate             +/- Limits ");
    // Coefficients are printed with one decimal, and the label is filled up to 39 columns, the
    // same width as a pair's label.
    const std::string first = "1.0 -1.0 0.0";
    EXPECT_EQ(lines[12], first + std::string(39 - first.size(), ' ') + " *" + padded(ref["contrast1"][0]) + "   " +
                             padded(ref["contrast1"][2]));
    EXPECT_EQ(lines[13], "1.0 1.0 0.0" + std::string(28, ' ') + "  Not valid.");
    // The reference file counts valid contrasts only, so its contrast2 is the third row of the
    // matrix.
    EXPECT_EQ(lines[14].substr(39), " *" + padded(ref["contrast2"][0]) + "   " + padded(ref["contrast2"][2]));
    EXPECT_EQ(lines[16], "* denotes a statistically significant estimate.");
    // Only the valid contrasts count, two of the three rows. Both are significant.
    EXPECT_EQ(record.paneResults[5], 2);
    EXPECT_EQ(record.paneResults[6], 2);

    // The multivariate t limits: the tabled value for the two valid contrasts.
    record.optionBlock1[kOptComparisonMethod] = 4;
    lines = linesOf(GlmComparisonsText(record));
    EXPECT_EQ(lines[3], "Method: 95.0 percent Multivariate t");
    // Column 62 is past the label (39), the mark (2), the estimate (18) and the gap (3). The limit
    // there is the tabled value for two contrasts times the standard error, position 1 in the
    // reference.
    EXPECT_EQ(lines[12].substr(62), padded(orvan::LookupCriticalValue(54, 2, 0.95) * ref["contrast1"][1]));
    record.setOptionValue(kValueComparisonLevel, 80.0);
    // The table has no 80 percent level, and this method depends on it just as Dunnett's does.
    EXPECT_EQ(linesOf(GlmComparisonsText(record)).back(),
              "Multivariate t procedure not available except for 90%, 95%, or 99% intervals.");
    orvan::criticalValueTablePath() = saved;
}

// The graph items are built on a pane record of their own, as the window's panes are.
class GlmPlots : public GlmSummaryPanes {
protected:
    void SetUp() override
    {
        GlmSummaryPanes::SetUp();
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().setCasebook(&casebook);
    }
    void TearDown() override
    {
        // A number of 0 marks a pane for which no graph was built. The graphs go first, while the
        // record that holds their numbers is still registered.
        for (int number : record.graphNumbers)
            if (number != 0)
                lumira::KillGraph(number);
        mf::SetCurrentGraphRecord(nullptr);
        mf::moduleContext().setCasebook(nullptr);
        GlmSummaryPanes::TearDown();
    }

    // Builds a graph item on its own pane record.
    void build(int item, void (*builder)(records::PaneView*, int, int))
    {
        // Each graph item has its own pane record, counted from kFirstGraphItem. It must be made
        // current before the builder runs. pane then points to it, so the scale helpers and the
        // legend checks read the graph built last.
        mf::SetCurrentGraphRecord(&panes[static_cast<std::size_t>(item - records::kFirstGraphItem)]);
        builder(nullptr, 0, item);
        pane = &panes[static_cast<std::size_t>(item - records::kFirstGraphItem)];
    }
    const lumira::Graph* graphOf(int item) const
    {
        return lumira::GetGraphPointer(record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)]);
    }
    // The graph's matrix holds scaled coordinates, so expected values take the same step: with
    // offset 1 and factor 2, x = 3 becomes 1.
    double scaledX(double x) const { return (x - pane->axisScales[0].offset) / pane->axisScales[0].factor; }
    double scaledY(double y) const { return (y - pane->axisScales[1].offset) / pane->axisScales[1].factor; }
    // Draws the graph on a recording canvas of 400 by 300 and keeps only the text. This shows what
    // a reader would see, while the checks on the graph's record show what was stored.
    std::vector<std::string> drawnTexts(int item) const
    {
        platform::CanvasWidget window;
        window.resize(400, 300);
        platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(400, 300));
        lumira::Redraw(record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)], &window, canvas,
                       1.0, 0, nullptr, 0);
        std::vector<std::string> texts;
        for (const platform::Primitive& p : canvas.primitives())
            if (p.kind == platform::PrimitiveKind::Text)
                texts.push_back(p.text);
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    records::COrvanDoc casebook;
    // One record per graph item. A builder gets no view, so this is where its axis scales, legend
    // position and text elements can be read afterwards.
    std::array<records::PaneGraphRecord, 7> panes;
    records::PaneGraphRecord* pane = &panes[0];
};

TEST_F(GlmPlots, InteractionPlotDrawsCellMeansTraceLinesAndLegend)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    record.optionBlock1[kOptInteractionAxis] = 1; // dose across, a line per supp
    build(kInteractionPlotItem, BuildInteractionPlot);
    const lumira::Graph* graph = graphOf(kInteractionPlotItem);
    ASSERT_NE(graph, nullptr);
    const LeastSquaresMeans means = ComputeLeastSquaresMeans(record);
    // The interaction is the third effect of the model, so its cells start at firstCell[2], after
    // the grand mean and the two main effects.
    const int first = means.firstCell[2];
    const auto& series = graph->record.pointSeries;
    const auto& matrix = graph->record.matrix;
    ASSERT_EQ(series.size(), 5u); // markers, two trace lines, two legend samples
    EXPECT_EQ(series[0].count, 6);
    EXPECT_EQ(series[0].pointStyle, 5);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(series[static_cast<std::size_t>(1 + t)].count, 3);
        EXPECT_EQ(series[static_cast<std::size_t>(1 + t)].lineStyle, t + 1);
        EXPECT_EQ(series[static_cast<std::size_t>(3 + t)].count, 2);
        EXPECT_EQ(series[static_cast<std::size_t>(3 + t)].lineStyle, t + 1);
        for (int x = 0; x < 3; ++x) {
            // In the cells dose runs fastest: line t = 1 at x = 2 is the mean at first + 5.
            const double mean = means.mean[static_cast<std::size_t>(first + 3 * t + x)];
            // The matrix has three numbers to a point, x and y being the first two. The six
            // markers come first and the trace lines repeat them from point 6, so t = 1, x = 0 has
            // its marker at 9 and its line point at 27.
            const auto marker = static_cast<std::size_t>(3 * (3 * t + x));
            const auto line = static_cast<std::size_t>(3 * (6 + 3 * t + x));
            EXPECT_NEAR(matrix[marker], scaledX(x + 1.0), 1e-12);
            EXPECT_NEAR(matrix[marker + 1], scaledY(mean), 1e-12);
            EXPECT_NEAR(matrix[line], scaledX(x + 1.0), 1e-12);
            EXPECT_NEAR(matrix[line + 1], scaledY(mean), 1e-12);
        }
        // The legend sample beside the legend's entry for the level.
        const auto sample = static_cast<std::size_t>(3 * (12 + 2 * t));
        EXPECT_NEAR(matrix[sample + 1], pane->Legpos[1] - (t + 1) * pane->Legpos[3], 1e-9);
        // Three places on is the x of the sample's other end, so its length is 0.06 whatever the
        // scale of the axes.
        EXPECT_NEAR(matrix[sample + 3] - matrix[sample], 0.06, 1e-9);
    }
    // Legend title and entries where the legend settings put them, and every text drawn.
    std::vector<std::pair<std::string, std::array<double, 2>>> legend;
    std::size_t position = 0;
    // Coordinates and texts of all elements lie one after another in two parallel arrays. position
    // must move on for elements of other kinds too, or the legend would be read from the wrong
    // place.
    for (int h = 0; h < pane->elementHeaderCount; ++h) {
        const auto& element = (*pane->elementHeaders)[static_cast<std::size_t>(h)];
        for (int i = 0; i < element.lineCount; ++i, ++position) {
            const auto& p = (*pane->elementCoordinates)[position];
            const auto& text = (*pane->elementTexts)[position];
            if (element.kind == orvan::kLegendText)
                legend.push_back({std::string(text.data(), static_cast<std::size_t>(p.length)), {p.x, p.y}});
        }
    }
    // The title and twenty entries, although supp has only two levels. Their stored texts are
    // marks such as {4} and {A}, and the names are looked for in the drawn texts below.
    ASSERT_EQ(legend.size(), 21u);
    EXPECT_EQ(legend[0].first, "{4}");
    EXPECT_NEAR(legend[0].second[0], pane->Legpos[0], 1e-5);
    EXPECT_NEAR(legend[0].second[1], pane->Legpos[1], 1e-5);
    EXPECT_NEAR(legend[1].second[0], pane->Legpos[0] + pane->Legpos[2], 1e-5);
    EXPECT_EQ(legend[1].first, "{A}");
    EXPECT_NEAR(legend[2].second[1], pane->Legpos[1] - 2 * pane->Legpos[3], 1e-5);
    const std::vector<std::string> drawn = drawnTexts(kInteractionPlotItem);
    for (const char* text : {"Interaction Plot", "supp", "OJ", "VC", "0.5", "1", "2", "len", "dose"})
        EXPECT_TRUE(has(drawn, text)) << text;
}

TEST_F(GlmPlots, MeansPlotScatterplotAndTheirMessages)
{
    fillToothGrowth();
    ASSERT_EQ(GLMCompute(0, 1), 1);
    // Dose means with LSD intervals: half-width sqrt(2) t / 2 times the standard error.
    record.optionBlock1[kOptMeansFactor] = 1;
    record.optionBlock1[kOptMeansInterval] = 1;
    record.setOptionValue(kValueMeansPlotLevel, 95.0);
    build(kMeansPlotItem, BuildMeansPlot);
    const lumira::Graph* graph = graphOf(kMeansPlotItem);
    ASSERT_NE(graph, nullptr);
    auto ref = comparisonReference();
    // The standard error of one dose mean: the mean square error spread over its 20 rows.
    const double se = std::sqrt(ref["mse_df"][0] / 20.0);
    // Two such intervals just touch when the means are 2h apart, and 2h = sqrt(2) x t x se is the
    // least significant difference. Intervals that do not overlap thus mark a significant pair.
    const double h = std::sqrt(2.0) * mf::TQuantile(0.975, 54) / 2.0 * se;
    // One series for the three means, then three for the interval glyph of each dose, ten in all.
    ASSERT_EQ(graph->record.pointSeries.size(), 1u + 3 * 3);
    for (int j = 0; j < 3; ++j) {
        const auto at = static_cast<std::size_t>(3 * j);
        EXPECT_NEAR(graph->record.matrix[at], scaledX(j + 1.0), 1e-12);
        EXPECT_NEAR(graph->record.matrix[at + 1], scaledY(ref["dose_means"][static_cast<std::size_t>(j)]), 1e-9);
        // The bar of the glyph runs from mean + h to mean - h.
        const auto bar = static_cast<std::size_t>(3 * (3 + 6 * j + 2));
        // The three means come first and each glyph has six points, with the bar at its third and
        // fourth. For the second dose the bar starts at 3 x 11 = 33, its upper y at 34 and its
        // lower y at 37.
        EXPECT_NEAR(graph->record.matrix[bar + 1], scaledY(ref["dose_means"][static_cast<std::size_t>(j)] + h), 1e-9);
        EXPECT_NEAR(graph->record.matrix[bar + 4], scaledY(ref["dose_means"][static_cast<std::size_t>(j)] - h), 1e-9);
    }
    EXPECT_TRUE(has(drawnTexts(kMeansPlotItem), "Means and 95.0 Percent LSD Intervals"));

    // The scatterplot: every row at its level of supp.
    build(kScatterplotItem, BuildGLMScatterplot);
    graph = graphOf(kScatterplotItem);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->record.pointSeries.size(), 1u);
    // The raw observations are drawn, not the level means, so the count is that of the 60 rows.
    EXPECT_EQ(graph->record.pointSeries[0].count, 60);
    EXPECT_TRUE(has(drawnTexts(kScatterplotItem), "Scatterplot for len"));

    // Without a two-factor interaction, and after a failed fit.
    record.columnTable[kBModelText].expression = "A\r\nB";
    ASSERT_EQ(GLMCompute(0, 1), 1);
    build(kInteractionPlotItem, BuildInteractionPlot);
    // The message is drawn as the graph itself, so it is looked for among the drawn texts like a
    // title.
    EXPECT_TRUE(has(drawnTexts(kInteractionPlotItem), "No two-factor interactions in model."));
    // The error is set by hand on a record that was fitted, which shows that the plot goes by the
    // message number and not by whether results are present.
    record.errorMessageId = 3;
    build(kMeansPlotItem, BuildMeansPlot);
    EXPECT_TRUE(has(drawnTexts(kMeansPlotItem), "No output due to data error."));
}

TEST_F(GlmSummaryPanes, MultivariateTestsOfOneResponseAreTheUnivariateRatioAndASingularMatrixIsSaid)
{
    // Takes the message boxes while it is in scope, so the test can read their ids and no box
    // waits for an answer.
    platform::MessageBoxRecorder boxes;
    MultivariateTests tests;
    // The first matrix is the effect H and the second the error E. With one response they are
    // plain numbers: 12 / 15 = 0.8 for Wilks, 3 / 15 = 0.2 for Pillai and 3 / 12 = 0.25 for the
    // other two.
    ASSERT_TRUE(ComputeMultivariateTests({3.0}, {12.0}, 1, tests));
    EXPECT_DOUBLE_EQ(tests.wilks, 12.0 / 15.0);
    EXPECT_DOUBLE_EQ(tests.pillai, 3.0 / 15.0);
    EXPECT_DOUBLE_EQ(tests.hotelling, 0.25);
    EXPECT_DOUBLE_EQ(tests.roy, 0.25);
    EXPECT_TRUE(boxes.shown().empty());
    // A singular error matrix, and a singular E + H with a regular E: each says why once.
    EXPECT_FALSE(ComputeMultivariateTests({1, 0, 0, 1}, {1, 2, 2, 4}, 2, tests));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1008});
    boxes.clear();
    // Here E is regular, 1 x 1.5 - 1 = 0.5, but E + H is {1, 0, 0, 0} with determinant 0. In the
    // case before, E itself was singular: 1 x 4 - 2 x 2 = 0. The list was cleared in between, so
    // one id means one message for this call.
    EXPECT_FALSE(ComputeMultivariateTests({0, 1, 1, -1.5}, {1, -1, -1, 1.5}, 2, tests));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1008});
}

} // namespace
} // namespace briskel
