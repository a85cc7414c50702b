#include <gtest/gtest.h>

#include "datasheet/expression_exports.h"
#include "datasheet/formula_parser.h"
#include "datasheet/sheet_messages.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/formula_sheet_fixture.h"

namespace {

using orvan::test::evaluateThroughHandOver;
namespace ids = resource_ids::adelmo;

using FormulaParser = orvan::test::FormulaSheet;

TEST_F(FormulaParser, BadExpressionsFailWithTheirMessage)
{
    struct Case {
        std::string expression;
        int message;
    };
    const Case cases[] = {
        {"(x", ids::kUnbalancedParentheses},
        {"x)", ids::kUnbalancedParentheses},
        {")x(", ids::kUnbalancedParentheses}, // a ")" before its "(" is not balanced either
        {"x)*(2", ids::kUnbalancedParentheses},
        {"SQRT", ids::kNoSuchName}, // a function name without its parenthesis
        {"nosuch", ids::kNoSuchName},
        {"nosuch(x)", ids::kNoSuchFunction},
        {"2x", ids::kNoSuchName}, // not the number 2 with the name dropped
        {"1.2.3", ids::kNoSuchName},
        {"x+LAG(q)", ids::kTooFewOperands},
        {"+3", ids::kTooFewOperands},
        {"~~1", ids::kTooFewOperands},
        {"x+", ids::kTooFewOperands},
        {"LOG(x,2)", ids::kNotOneResult}, // one argument too many is a value left over
        {"1,5", ids::kNotOneResult},      // with a point as decimal character the comma separates
        {"", ids::kNotOneResult},
        {"x q", ids::kNoSuchName}, // blanks go, leaving the name xq
        // Text that would otherwise read as another expression once its blanks and quotes go.
        {"ab s", ids::kNoSuchName}, // not the column abs
        {"\"x", ids::kUnmatchedQuotes},
        {"x'", ids::kUnmatchedQuotes},
        {"x()", ids::kNoSuchFunction}, // not the column x
        {"2(3)", ids::kNotOneResult},
        {"LOG(,x)", ids::kSeparatorWithoutArgument},
        {"LOG(x,,)", ids::kSeparatorWithoutArgument},
        {"LOG(x,)", ids::kSeparatorWithoutArgument},
        {"x,", ids::kSeparatorWithoutArgument},
        {",x", ids::kSeparatorWithoutArgument},
        {std::string(9000, '1'), ids::kExpressionTooLong},
        // A number past the largest double is no number, not a missing value.
        {"1e999", ids::kNoSuchName},
        {"x*1.8e308", ids::kNoSuchName},
        // An empty text beside a name is a second value, not part of the name.
        {"x\"\"", ids::kNotOneResult},
        {"''x", ids::kNotOneResult},
        {"LOG(x\"\")", ids::kNotOneResult},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder recorder;
        EXPECT_EQ(gridell::SetupTheData(c.expression), 0) << c.expression;
        ASSERT_EQ(recorder.shownIds(), std::vector<int>{c.message}) << c.expression;
        EXPECT_EQ(gridell::GetTheInfo(0), 0) << c.expression;
    }
    platform::MessageBoxRecorder recorder;
    gridell::SetupTheData("nosuch(x)");
    EXPECT_EQ(recorder.shown().at(0).text, "There is no function named nosuch.");
    recorder.clear();
    gridell::SetupTheData("x+1e999");
    EXPECT_EQ(recorder.shown().at(0).text, "1e999 is not a number, a column name or a function.");
    EXPECT_EQ(store().lockCount(), 0);
}

// A blank may stand inside a name only where the column's own name has one.
TEST(FormulaText, BlanksInsideANameMustBeTheColumnsOwn)
{
    struct Sheet : gridell::FormulaEnvironment {
        std::string functionName(int) const override { return {}; }
        char decimalCharacter() const override { return ','; }
        int columnCount() const override { return 2; }
        std::string columnName(int record) const override { return record == 0 ? "Sepal  Length" : "hp"; }
        char columnType(int) const override { return 'N'; }
        int columnWidth(int) const override { return 8; }
        int rowsToUse() const override { return 1; }
        records::SheetValue columnValue(int, int) const override { return {}; }
    } sheet;
    const std::pair<const char*, int> cases[] = {
        {"sepal length*2", 0},       {" Sepal   Length ", 0},
        {"LOG (hp) + 1,5", 0},       {"\"h p\"", 0},
        {"h p", ids::kNoSuchName},   {"Sepal Len gth", ids::kNoSuchName},
        {"1 000", ids::kNoSuchName}, {"'hp", ids::kUnmatchedQuotes},
        {"hp\"\"", ids::kNotOneResult}, {"\"hp\"''", ids::kNotOneResult},
        {"\"\"", 0},               {"\"Sepal  Length\" + hp", 0},
    };
    for (const auto& [text, id] : cases) {
        gridell::FormulaMessage message;
        EXPECT_EQ(gridell::CheckExpressionText(text, sheet, message), id == 0) << text;
        EXPECT_EQ(message.id, id) << text;
    }
    gridell::FormulaMessage message;
    gridell::CheckExpressionText("LOG(h  p)", sheet, message);
    EXPECT_EQ(message.argument, "h p");
}

TEST_F(FormulaParser, SpellingsOfOneExpressionGiveTheSameValues)
{
    const std::pair<const char*, const char*> same[] = {
        {"x+q*a", "x + q * a"},
        {"LOG10(q)", "log10(Q)"},
        {"x*\"2\"", "x*2"},  // quotes and the blanks outside them are dropped
        {"1e-5*q", "0.00001*q"},  // the exponent's sign belongs to the number
        {"1.5E+2", "150"},
        {"-2^2", "4"},  // the sign binds more tightly than the power
        {"SIN(x)^2", "(SIN(x))^2"},
        {"LAG(x,1)*2+q", "(LAG(x,1)*2)+q"},
    };
    for (const auto& [left, right] : same) {
        const auto a = evaluateThroughHandOver(left);
        const auto b = evaluateThroughHandOver(right);
        ASSERT_TRUE(a.ok && b.ok) << left;
        EXPECT_EQ(a.numbers, b.numbers) << left << " | " << right;
    }
}

TEST_F(FormulaParser, CommaAsDecimalCharacterSeparatesArgumentsBySemicolons)
{
    const std::pair<const char*, const char*> same[] = {
        {"1,5*q", "1.5*q"},
        {"LAG(q;1)", "LAG(q,1)"},
        {"ROUNDTO(1,25;1)", "ROUNDTO(1.25,1)"},
        {"COUNT(0;1;0,25)", "COUNT(0,1,0.25)"},
        {"2,5e-1*x", "2.5e-1*x"},
        {"PERCENTILE(q;50)+SD(x)", "PERCENTILE(q,50)+SD(x)"},
    };
    std::vector<orvan::test::Evaluated> withPoint;
    for (const auto& [comma, point] : same)
        withPoint.push_back(evaluateThroughHandOver(point));
    gridell::SheetLocale locale = store().locale();
    locale.decimal = ',';
    locale.thousands = '.';
    store().setLocale(locale);
    for (std::size_t i = 0; i < std::size(same); ++i) {
        const auto withComma = evaluateThroughHandOver(same[i].first);
        ASSERT_TRUE(withComma.ok && withPoint[i].ok) << same[i].first;
        EXPECT_EQ(withComma.numbers, withPoint[i].numbers) << same[i].first;
    }
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(gridell::SetupTheData("LAG(q,1)"), 0);  // q,1 is now one name
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kNoSuchName});
}

TEST_F(FormulaParser, CheckOnlyTestsOperandCountsNotTypes)
{
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(gridell::CheckTheSyntax("SQRT(t)+1/0"), 1);
    EXPECT_EQ(gridell::CheckTheSyntax("x+"), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{ids::kTooFewOperands});

    std::string buffer = "LOG(q";
    EXPECT_EQ(gridell::CheckForDialog(buffer), 0);
    EXPECT_EQ(buffer, gridell::sheetString(ids::kUnbalancedParentheses));
    buffer = "LOG(q)";
    EXPECT_EQ(gridell::CheckForDialog(buffer), 1);
    EXPECT_EQ(recorder.shownIds().size(), 1u);  // the dialog check shows nothing
    EXPECT_FALSE(gridell::dataSheet().quietMessages);
}

}  // namespace
