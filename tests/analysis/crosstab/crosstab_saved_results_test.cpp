// Save Results of Crosstabulation: the cell counts, the row-level and the column-level labels,
// each column at least as long as the rows counted and as the kinds saved before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/record_slots.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "records/crosstab_layout.h"
#include "tests/analysis/onevariable_window.h"

namespace orvan::test {
namespace {

// Three levels, 2, 3 and 1 times: tabulated against itself a 3 by 3 table (9 cells) of 6 rows.
const std::vector<double> kTwiceThreeLevels = {1, 2, 2, 1, 3, 1};

class CrosstabSavedResults : public OneVariableWindow {
protected:
    int length(int column) const { return gridell::dataSheet().columns.record(column - 1).dimensions[0]; }
    std::vector<std::string> cells(int column, int rows)
    {
        std::vector<std::string> texts;
        for (int row = 1; row <= rows; ++row)
            texts.push_back(grid.cellText(column, row));
        return texts;
    }
};

TEST_F(CrosstabSavedResults, ColumnsRunAsLongAsTheRowsCountedAndTheKindsBefore)
{
    struct Case {
        std::vector<std::pair<int, int>> checks; // cell counts 107, row labels 108, column labels 109
        std::vector<int> lengths;                // of the new columns 2, 3, ...
    };
    const Case cases[] = {
        // The counts take the 9 cells; the labels after them run as long.
        {{{107, 1}, {108, 1}, {109, 1}}, {9, 9, 9}},
        // Labels alone run as long as the 6 rows counted.
        {{{107, 0}, {108, 1}, {109, 0}}, {6}},
        {{{107, 0}, {108, 1}, {109, 1}}, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengths.size());
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", kTwiceThreeLevels);
        ASSERT_EQ(open(records::crosstab::kProcCode, "x"), 1);
        {
            const auto driver = answer({.checks = c.checks});
            DispatchSaveResults(0);
        }
        ASSERT_EQ(gridell::GetNcols(), 1 + static_cast<int>(c.lengths.size()));
        for (std::size_t k = 0; k < c.lengths.size(); ++k)
            EXPECT_EQ(length(static_cast<int>(k) + 2), c.lengths[k]) << k;
        if (c.lengths.size() == 3) {
            EXPECT_EQ(cells(2, 9), (std::vector<std::string>{"3", "0", "0", "0", "2", "0", "0", "0", "1"}));
            const std::vector<std::string> labels = cells(3, 9);
            EXPECT_EQ(labels[2].substr(0, 1), "3");
            EXPECT_EQ(labels[3], "");
        }
        closeAnalysisRecord(0);
    }
}

} // namespace
} // namespace orvan::test
