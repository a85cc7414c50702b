#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/model_formulas.h"
#include "platform/message_box.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/sheet_fixture.h"
#include "tests/support/certified_reference.h"
#include "tests/support/test_support.h"

namespace {

namespace ids = resource_ids::adelmo;

using orvan::test::readNonlinearSet;

class ModelFormula : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        locks = store().lockCount();
        cursors = gridell::dataSheet().waitCursorCount;
    }
    void TearDown() override
    {
        // Every road through the exports leaves the tie, the record lock and the wait cursor as
        // they were.
        EXPECT_EQ(store().lockCount(), locks);
        EXPECT_EQ(gridell::dataSheet().waitCursorCount, cursors);
        EXPECT_FALSE(gridell::dataSheet().tiedFile);
        LoadedSheet::TearDown();
    }

    void addColumn(const char* name, char type, const std::vector<std::string>& cells)
    {
        const int c = store().columnCount() + 1;
        ASSERT_EQ(gridell::AddColumn(name, type, type == 'C' ? 4 : 13, 0), 1);
        ASSERT_EQ(gridell::SetType(c, type, type == 'C' ? 4 : 13, 0), 1);
        ASSERT_EQ(gridell::SetLength(c, static_cast<int>(cells.size()), 0), 1);
        for (std::size_t row = 0; row < cells.size(); ++row)
            ASSERT_EQ(gridell::MySSSetData(c, static_cast<int>(row) + 1, cells[row].c_str()), 1);
    }

    int locks = 0, cursors = 0;
};

TEST_F(ModelFormula, CertifiedModelsGiveTheCertifiedResidualSumsOfSquares)
{
    const struct {
        const char* name;
        const char* model;
    } problems[] = {
        {"Misra1a", "1.2345e40 * (1 - EXP(0 - 1.2345e41 * x))"},
        {"Chwirut2", "EXP(0 - 1.2345e40 * x) / (1.2345e41 + 1.2345e42 * x)"},
        {"Thurber", "(1.2345e40 + 1.2345e41*x + 1.2345e42*x^2 + 1.2345e43*x^3) / "
                    "(1 + 1.2345e44*x + 1.2345e45*x^2 + 1.2345e46*x^3)"},
    };
    for (const auto& problem : problems) {
        SCOPED_TRACE(problem.name);
        gridell::dataSheet().newUntitledSheet();
        const orvan::test::NonlinearSet c = readNonlinearSet(problem.name);
        const std::vector<std::string> y = c.texts(0);
        ASSERT_FALSE(y.empty());
        addColumn("y", 'N', y);
        addColumn("x", 'N', c.texts(1));
        ASSERT_EQ(gridell::CallModelPreParser(problem.model), 1);
        double parameters[gridell::kModelParameters] = {};
        std::copy(c.parameters.begin(), c.parameters.end(), parameters);
        std::vector<double> values(y.size());
        // Twice, so that the second evaluation shows the model kept intact by the first.
        for (int call = 0; call < 2; ++call) {
            ASSERT_EQ(gridell::CallModelParser(parameters, values.data(), static_cast<int>(values.size()), 1, 0), 1);
            double rss = 0;
            for (std::size_t i = 0; i < values.size(); ++i)
                rss += std::pow(std::stod(y[i]) - values[i], 2);
            EXPECT_NEAR(rss / c.residualSumOfSquares, 1.0, 1e-9);
        }
        gridell::ModelParserCleanup();
    }
}

TEST_F(ModelFormula, PlaceholdersTakeTheirParameters)
{
    addColumn("x", 'N', {"1", "2", "3"});
    addColumn("t", 'C', {"a", "b", "c"});
    double p[gridell::kModelParameters];
    for (int i = 0; i < gridell::kModelParameters; ++i)
        p[i] = i + 0.5;
    const struct {
        const char* model;
        std::vector<double> expected;
    } cases[] = {
        {"1.2345e40 * x + 1.2345e40", {1, 1.5, 2}},
        {"1.2345e50 + 1.2345e51 * 0 + 1.2345e49", {20}},
        {"1.2345E40 / 1e40 + 1.23450e40 / 1e40 + x * 0", {2.4690, 2.4690, 2.4690}},
        {"x * 2", {2, 4, 6}},
        {"1.2345e41", {1.5}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(gridell::CallModelPreParser(c.model), 1) << c.model;
        for (int call = 0; call < 2; ++call) {
            std::vector<double> values(3, -1.0);
            ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1) << c.model;
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(values[i], i < c.expected.size() ? c.expected[i] : -1.0, 1e-12) << c.model;
            // Handed over: the model's values alone, whatever the vector held before.
            std::vector<double> handed(5, -1.0);
            ASSERT_EQ(gridell::CallModelParserInto(p, handed, 3, 1, 0), 1) << c.model;
            ASSERT_EQ(handed.size(), c.expected.size()) << c.model;
            for (std::size_t i = 0; i < handed.size(); ++i)
                EXPECT_EQ(handed[i], values[i]) << c.model;
        }
        gridell::ModelParserCleanup();
    }
    // New parameters reach every occurrence of their placeholder.
    ASSERT_EQ(gridell::CallModelPreParser(cases[0].model), 1);
    p[0] = 10;
    std::vector<double> values(3);
    ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1);
    EXPECT_EQ(values, (std::vector<double>{20, 30, 40}));
    gridell::ModelParserCleanup();
}

// A held model reads each cell once for all its evaluations; a model held later reads the sheet
// as it is then, after its cells were changed or a column was added in between.
TEST_F(ModelFormula, ANewModelReadsTheSheetAsItIsNow)
{
    addColumn("x", 'N', {"1", "2", "3"});
    double p[gridell::kModelParameters] = {10};
    std::vector<double> values(3);
    ASSERT_EQ(gridell::CallModelPreParser("1.2345e40 * x"), 1);
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1);
        EXPECT_EQ(values, (std::vector<double>{10, 20, 30}));
    }
    gridell::ModelParserCleanup();

    ASSERT_EQ(gridell::MySSSetData(1, 2, "5"), 1);
    addColumn("z", 'N', {"7", "8", "9"});
    // The kept numbers of a column stand for its cells: a blank cell is missing, as read cell by
    // cell.
    addColumn("w", 'N', {"1.5e1", " ", "-2"});
    ASSERT_EQ(gridell::CallModelPreParser("1.2345e40 * w"), 1);
    ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1);
    EXPECT_EQ(values, (std::vector<double>{150, -32768.0, -20}));
    gridell::ModelParserCleanup();
    for (const char* model : {"1.2345e40 * x", "1.2345e40 * x + z"}) {
        ASSERT_EQ(gridell::CallModelPreParser(model), 1) << model;
        ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1) << model;
        const std::vector<double> expected = std::string(model).find('z') == std::string::npos
                                                 ? std::vector<double>{10, 50, 30}
                                                 : std::vector<double>{17, 58, 39};
        EXPECT_EQ(values, expected) << model;
        gridell::ModelParserCleanup();
    }
}

TEST_F(ModelFormula, DomainErrorsFailuresAndRefusals)
{
    addColumn("x", 'N', {"1", "2", "3"});
    addColumn("t", 'C', {"a", "b", "c"});
    double p[gridell::kModelParameters] = {-1};
    std::vector<double> values(3, 7.0);
    platform::MessageBoxRecorder recorder;

    // A logarithm of a value not above 0: the missing value and the caller's result, or the
    // warning; the next call with other parameters evaluates normally.
    ASSERT_EQ(gridell::CallModelPreParser("LOG(1.2345e40 * x)"), 1);
    EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 0, 5), 1);
    EXPECT_EQ(values[0], -32768.0);
    EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 0, 0), 0);
    EXPECT_TRUE(recorder.shownIds().empty());
    EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kLogDomain});
    p[0] = 1;
    ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 0, 0), 1);
    EXPECT_NEAR(values[1], std::log(2.0), 1e-15);
    // More values than the caller has room for.
    EXPECT_EQ(gridell::CallModelParser(p, values.data(), 2, 0, 0), 0);
    EXPECT_EQ(recorder.shownIds().back(), ids::kModelTooManyValues);
    // The same handed over: one missing value on the domain error, the warning, and the room.
    std::vector<double> handed(3, 7.0);
    p[0] = -1;
    EXPECT_EQ(gridell::CallModelParserInto(p, handed, 3, 0, 5), 1);
    EXPECT_EQ(handed, std::vector<double>{-32768.0});
    const auto shown = recorder.shownIds().size();
    EXPECT_EQ(gridell::CallModelParserInto(p, handed, 3, 1, 0), 0);
    EXPECT_EQ(recorder.shownIds().size(), shown + 1);
    EXPECT_EQ(recorder.shownIds().back(), ids::kLogDomain);
    p[0] = 1;
    EXPECT_EQ(gridell::CallModelParserInto(p, handed, 2, 0, 0), 0);
    EXPECT_EQ(recorder.shownIds().back(), ids::kModelTooManyValues);
    gridell::ModelParserCleanup();

    // A plain column writes nothing.
    ASSERT_EQ(gridell::CallModelPreParser("x"), 1);
    values.assign(3, 7.0);
    EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 0);
    EXPECT_EQ(values, std::vector<double>(3, 7.0));
    gridell::ModelParserCleanup();

    // Characters are refused, a failed run drops the model; the cleanup is still due.
    for (const char* model : {"JUXTAPOSE(t,t)", "x + t"}) {
        ASSERT_EQ(gridell::CallModelPreParser(model), 1) << model;
        const auto before = recorder.shownIds().size();
        EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 0) << model;
        EXPECT_EQ(recorder.shownIds().size(), before + 1) << model;
        EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 0) << model;
        EXPECT_EQ(values, std::vector<double>(3, 7.0)) << model;
        gridell::ModelParserCleanup();
    }
    EXPECT_EQ(recorder.shownIds()[recorder.shownIds().size() - 2], ids::kModelNeedsNumbers);

    // A formula that does not parse holds nothing.
    EXPECT_EQ(gridell::CallModelPreParser("1.2345e40 + nosuchcolumn"), 0);
}

// A part of the model that does not read the parameter a call changes keeps its values from the
// call before: every call gives the values and the domain errors of the whole formula, whether the
// part is kept, made again, or meets a domain error of its own, and whether the operator outside
// it does.
TEST_F(ModelFormula, AKeptPartGivesTheWholeFormulasValuesAndDomainErrors)
{
    addColumn("x", 'N', {"1", "2", "3"});
    const std::vector<double> x = {1, 2, 3};
    // p0 / (1 + EXP((p1 - x) / p2)), as the formula computes it; empty where EXP overflows.
    const auto logistic = [&](const double* p) {
        std::vector<double> values;
        for (const double xi : x) {
            const double argument = (p[1] - xi) / p[2];
            if (argument > 200.0)
                return std::vector<double>{};
            values.push_back(p[0] / (1.0 + (argument < -200.0 ? 0.0 : std::exp(argument))));
        }
        return values;
    };
    const std::vector<std::vector<double>> calls = {
        {2, 1, 0.5}, {3, 1, 0.5}, {3, 1, 0.5}, {3, 1.5, 0.5}, {2, 1, 0.5}, {2, 1, 0.001},
        {5, 1, 0.001}, {5, 3, 0.001}, {2, 1, 0.5}, {-0.0, 1, 0.5}, {0.0, 1, 0.5}, {2, 1, 0.003},
    };
    ASSERT_EQ(gridell::CallModelPreParser("1.2345e40 / (1 + EXP((1.2345e41 - x) / 1.2345e42))"), 1);
    for (const std::vector<double>& call : calls) {
        double p[gridell::kModelParameters] = {call[0], call[1], call[2]};
        const std::vector<double> expected = logistic(p);
        std::vector<double> values(3, 7.0);
        const int evaluated = gridell::CallModelParser(p, values.data(), 3, 0, 0);
        EXPECT_EQ(evaluated, expected.empty() ? 0 : 1) << call[0] << " " << call[1] << " " << call[2];
        if (!expected.empty())
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected[i]))
                    << call[0] << " " << call[1] << " " << call[2] << " row " << i;
        else
            EXPECT_EQ(values[0], -32768.0);
    }
    gridell::ModelParserCleanup();

    // A division by the kept part where it is 0 is the division's domain error, kept or not.
    platform::MessageBoxRecorder recorder;
    ASSERT_EQ(gridell::CallModelPreParser("1.2345e40 / (1.2345e41 * x - 2)"), 1);
    for (const double p0 : {4.0, 6.0}) {
        double p[gridell::kModelParameters] = {p0, 1};
        std::vector<double> values(3, 7.0);
        EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 0) << p0;
        EXPECT_EQ(recorder.shownIds().back(), ids::kDivisionByZero) << p0;
        EXPECT_EQ(gridell::CallModelParser(p, values.data(), 3, 0, 1), 1) << p0;
        EXPECT_EQ(values[0], -32768.0) << p0;
    }
    double p[gridell::kModelParameters] = {4, 3};
    std::vector<double> values(3);
    ASSERT_EQ(gridell::CallModelParser(p, values.data(), 3, 1, 0), 1);
    EXPECT_EQ(values, (std::vector<double>{4.0, 1.0, 4.0 / 7.0}));
    gridell::ModelParserCleanup();
}

// The parser's messages quote the names the user typed, never the placeholders that stand for
// them, whether the formula fails to parse or to run.
TEST_F(ModelFormula, MessagesQuoteTheNamesTypedForThePlaceholders)
{
    addColumn("hp", 'N', {"110", "93", "175"});
    const std::vector<std::string> names = {"pa", "pb", "Xmid"};
    double p[gridell::kModelParameters] = {1, 2, 3};
    std::vector<double> values(3);
    struct Case {
        const char* formula;
        bool parses;
        std::string quoted;
    };
    const Case cases[] = {
        {"1.2345e40 1.2345e41 hp", false, "papbhp is not a number, a column name or a function."},
        {"1.2345e40 + 1.2345e42hp", false, "Xmidhp is not a number, a column name or a function."},
        {"1.2345e40 + hp + unknown", false, "unknown is not a number, a column name or a function."},
        {"1.2345e40 + 1.2345e41 + LAG(hp)", true, "+ does not have enough operands."},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder recorder;
        const int parsed = gridell::CallModelPreParser(c.formula, names);
        EXPECT_EQ(parsed, c.parses ? 1 : 0) << c.formula;
        if (parsed)
            gridell::CallModelParser(p, values.data(), 3, 1, 0);
        ASSERT_EQ(recorder.shown().size(), 1u) << c.formula;
        const std::string& text = recorder.shown().front().text;
        EXPECT_NE(text.find(c.quoted), std::string::npos) << c.formula << ": " << text;
        EXPECT_EQ(text.find("1.2345e"), std::string::npos) << c.formula << ": " << text;
        if (parsed)
            gridell::ModelParserCleanup();
    }
}

} // namespace
