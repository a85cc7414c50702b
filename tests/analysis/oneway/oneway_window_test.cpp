// One-Way ANOVA and Multiple-Sample Comparison in a window without windows: their entries begin
// on data-sheet columns, leave the per-group tables in the record for the panes (and the
// box-and-whisker plots by factor), begin again after a data change, and show their data errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/oneway/oneway_analysis.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "records/missing_value.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

namespace layout = records::oneway;

class OneWayWindow : public OneVariableWindow {
protected:
    // A window of the code on the columns, its options at their defaults, begun.
    int openOn(int code, const std::vector<std::string>& columns, const std::string& selection = "")
    {
        return openWindow(
            code, layout::kTextItems, 0,
            [&](AnalysisRecord& r) {
                for (std::size_t c = 0; c < columns.size(); ++c)
                    r.columnTable[c].expression = columns[c];
                r.columnCount = static_cast<int>(columns.size());
                r.selectionEntry.expression = selection;
            },
            [](AnalysisRecord& r) { SetOneWayDefaults(r); });
    }
};

TEST_F(OneWayWindow, BeginLeavesTheGroupTablesAndTheSelectionLeavesRowsOut)
{
    addColumn("y", {5, 7, 6, 9, 11, 10, 2, 4, records::kMissing, 8});
    addColumn("g", {2, 2, 2, 1, 1, 1, 3, 3, 3, records::kMissing});
    addColumn("keep", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(openOn(kOneWayCode, {"y", "g"}), 1);
    const GroupTables t = groupTablesOf(record());
    ASSERT_EQ(t.errorMessageId, 0);
    EXPECT_EQ(t.levelCount, 3);
    EXPECT_EQ(t.observationCount, 8);
    EXPECT_EQ(t.counts, (std::vector<std::int32_t>{3, 3, 2}));
    EXPECT_DOUBLE_EQ(t.means[0], 10.0);
    EXPECT_EQ(t.unequalGroupSizes, 1);
    // Rows by their level; the row without a level code is used by no level.
    EXPECT_EQ(t.rowLevels[3], 0);
    EXPECT_EQ(t.rowLevels[0], 1);
    EXPECT_EQ(t.rowLevels[9], records::kMissingInt);
    EXPECT_EQ(record().optionBlock1[layout::kWordIntervalKind], 5);
    EXPECT_EQ(record().optionValue(layout::kValueConfidence), 95.0);
    EXPECT_NE(text(1).find("Number of levels: 3"), std::string::npos);
    EXPECT_NE(text(3).find("Between groups"), std::string::npos);
    EXPECT_EQ(record().paneResults[layout::kResultUnequalSizes], 1);

    closeAnalysisRecord(0);
    addColumn("sel", {1, 1, 1, 1, 1, 1, 0, 0, 0, 0});
    ASSERT_EQ(openOn(kOneWayCode, {"y", "g"}, "sel"), 1);
    EXPECT_EQ(groupTablesOf(record()).levelCount, 2);
    EXPECT_NE(text(1).find("Selection variable: sel"), std::string::npos);
}

TEST_F(OneWayWindow, BeginAgainRecomputesAndRefusesAColumnThatIsGone)
{
    addColumn("y", {1, 2, 3, 4, 5, 9});
    addColumn("g", {1, 1, 1, 2, 2, 2});
    ASSERT_EQ(openOn(kOneWayCode, {"y", "g"}), 1);
    EXPECT_DOUBLE_EQ(groupTablesOf(record()).means[1], 6.0);
    gridell::TieFile(0);
    gridell::MySSSetData(1, 6, "6");
    gridell::UntieFile();
    EXPECT_EQ(builtInEntries(kOneWayCode)->beginAgain(0), 1);
    EXPECT_DOUBLE_EQ(groupTablesOf(record()).means[1], 5.0);

    record().columnTable[1].expression = "gone";
    EXPECT_EQ(builtInEntries(kOneWayCode)->beginAgain(0), 0);
    EXPECT_EQ(record().errorMessageId, 1025);
}

// The average rank of each named level in the rank test's pane: the third word of its line.
std::vector<double> averageRanks(const std::string& pane, const std::vector<std::string>& names)
{
    std::vector<double> ranks;
    std::istringstream lines(pane);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, count;
        double rank = 0;
        if (words >> name >> count >> rank && std::find(names.begin(), names.end(), name) != names.end())
            ranks.push_back(rank);
    }
    return ranks;
}

// The rank test reads the order of the used values sorted once per begin: a begin after a data
// change, the same number of values, ranks the new values.
TEST_F(OneWayWindow, TheRankTestRanksTheValuesOfTheLatestBegin)
{
    addColumn("y", {1, 2, 3, 4, 5, 9});
    addColumn("g", {1, 1, 1, 2, 2, 2});
    for (const int code : {kOneWayCode, kMultiSampleCode}) {
        SCOPED_TRACE(code);
        gridell::TieFile(0);
        gridell::MySSSetData(1, 1, "1");
        gridell::UntieFile();
        if (code == kOneWayCode) {
            ASSERT_EQ(openOn(code, {"y", "g"}), 1);
        } else {
            addColumn("a", {1, 2, 3});
            addColumn("b", {4, 5, 9});
            ASSERT_EQ(openOn(code, {"a", "b"}), 1);
        }
        const std::vector<std::string> names =
            code == kOneWayCode ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"a", "b"};
        EXPECT_EQ(averageRanks(text(7), names), (std::vector<double>{2.0, 5.0})) << text(7);
        // 10 in place of 1: ranks 6, 1, 2 and 3, 4, 5.
        gridell::TieFile(0);
        gridell::MySSSetData(code == kOneWayCode ? 1 : 3, 1, "10");
        gridell::UntieFile();
        EXPECT_EQ(builtInEntries(code)->beginAgain(0), 1);
        EXPECT_EQ(averageRanks(text(7), names), (std::vector<double>{3.0, 4.0})) << text(7);
        const GroupTables t = groupTablesOf(record());
        EXPECT_EQ(record().paneResultDoubles[layout::kTestKruskalWallisP],
                  ComputeKruskalWallis(usedValues(t), t.counts).p);
        closeAnalysisRecord(0);
    }
}

TEST_F(OneWayWindow, DataErrorsShowInTheFirstItemAndNoOutputElsewhere)
{
    addColumn("y", {1, 2, 3, 4});
    addColumn("one", {1, 1, 1, 1});
    addColumn("empty", {records::kMissing, records::kMissing, records::kMissing, records::kMissing});
    addColumn("same", {3, 3, 3, 3});
    const struct {
        int code;
        std::vector<std::string> columns;
        std::string message;
        bool namesColumns; // Multiple-Sample Comparison's summary names its columns first
    } cases[] = {
        {kOneWayCode, {"y", "one"}, "Invalid data for this procedure.", false},
        {kOneWayCode, {"same", "y"}, "Cannot perform analysis.  Data values are all equal.", false},
        {kMultiSampleCode, {"y", "empty"}, "At least one variable has no data.", true},
        {kMultiSampleCode, {"y", "same"}, "At least one variable is constant.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_EQ(openOn(c.code, c.columns), 1);
        const std::string summary = text(1);
        EXPECT_NE(summary.find(c.message), std::string::npos) << summary;
        EXPECT_EQ(summary.find("Sample 2: " + c.columns[1]) != std::string::npos, c.namesColumns) << summary;
        for (int item = 2; item <= layout::kTextItems; ++item)
            EXPECT_EQ(text(item), "No output due to data error.") << item;
        closeAnalysisRecord(0);
    }
}

} // namespace
} // namespace orvan::test
