/*
 * Fills the sheet with fixed columns before each test and evaluates expressions on it, gathering
 * values, type, domain error and messages in one struct. FormulaSheet must have loaded the sheet
 * before evaluateThroughHandOver is called, since both work on the same shared sheet. A result
 * that stands for a column is read from its cells while the file is tied; other results are
 * fetched one by one and then closed.
 */
#pragma once

// A small sheet for formula tests, and an evaluation through the hand-over that variable
// readers use (SetupTheData, GetTheInfo, SendTheData).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/expression_exports.h"
#include "platform/message_box.h"
#include "tests/datasheet/sheet_fixture.h"

namespace orvan::test {

inline constexpr double M = records::kMissing;

// The number of cells becomes the column's length, so a blank one still counts as a row.
struct FixtureColumn {
    const char* name;
    char type;
    int width;
    std::vector<const char*> cells;  // "" leaves a cell blank
};

// x: 1 4 9 . 25   q: 1 4 9 16 25   a: 1 2 3   s: 1 0 1   r: 10 20 20 30   m: 1 1 2 2
// t: b a b (3 characters)   u: two texts with runs of blanks   d: dates   e: empty   abs: 7
inline const std::vector<FixtureColumn>& formulaFixtureColumns()
{
    // The order fixes the column numbers the tests see: x is 1, q is 2.
    static const std::vector<FixtureColumn> columns{
        {"x", 'N', 13, {"1", "4", "9", "", "25"}},
        {"q", 'N', 13, {"1", "4", "9", "16", "25"}},
        {"a", 'N', 13, {"1", "2", "3"}},
        {"s", 'N', 13, {"1", "0", "1"}},
        {"r", 'N', 13, {"10", "20", "20", "30"}},
        {"m", 'N', 13, {"1", "1", "2", "2"}},
        {"t", 'C', 3, {"b", "a", "b"}},
        {"u", 'C', 8, {"ab  cd", "  x  y"}},
        {"d", 'D', 10, {"1/2/50", "1/3/50"}},
        {"e", 'N', 13, {}},
        {"abs", 'N', 13, {"7"}},
    };
    return columns;
}

// The values of an expression as a reader gets them.
struct Evaluated {
    // When false, only messages is filled in. Otherwise numbers and texts grow together, one entry
    // each per value, whatever the type.
    bool ok = false;
    char type = 0;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    int domainError = 0;
    std::vector<int> messages;
};

inline Evaluated evaluateThroughHandOver(std::string_view expression)
{
    platform::MessageBoxRecorder recorder;
    Evaluated out;
    out.ok = gridell::SetupTheData(expression) == 1;
    out.messages = recorder.shownIds();
    if (!out.ok)
        return out;
    out.domainError = gridell::dataSheet().formulas.domainError;
    // The argument picks the answer: 0 the count, 1 the type, 3 the column, negative when the
    // result is not a column.
    const int count = gridell::GetTheInfo(0);
    out.type = static_cast<char>(gridell::GetTheInfo(1));
    const int column = gridell::GetTheInfo(3);
    records::SheetValue value;
    if (column >= 0) {
        gridell::TieFile(1);
        for (int row = 1; row <= count; ++row) {
            // GetTheInfo counts columns from 0 and MySSGetData from 1, so q arrives as 1 and is
            // read as 2.
            gridell::MySSGetData(column + 1, row, value);
            out.numbers.push_back(value.number);
            out.texts.push_back(value.text);
        }
        gridell::UntieFile();
        return out;
    }
    for (int i = 0; i < count; ++i) {
        gridell::SendTheData(1, value);
        out.numbers.push_back(value.number);
        out.texts.push_back(value.text);
    }
    // Closes the hand-over, even after no values; what it leaves in value is not used.
    gridell::SendTheData(0, value);
    return out;
}

class FormulaSheet : public LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        fill(formulaFixtureColumns());
    }

    static void fill(const std::vector<FixtureColumn>& columns)
    {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const FixtureColumn& column = columns[k];
            // Holds only if the sheet has no columns when filling starts.
            const int c = static_cast<int>(k) + 1;
            ASSERT_EQ(gridell::AddColumn(column.name, column.type, column.width, 0), 1);
            ASSERT_EQ(gridell::SetType(c, column.type, column.width, 0), 1);
            // Set before the cells, so x has 5 rows although its fourth is never written.
            ASSERT_EQ(gridell::SetLength(c, static_cast<int>(column.cells.size()), 0), 1);
            for (std::size_t row = 0; row < column.cells.size(); ++row) {
                if (*column.cells[row]) {
                    ASSERT_EQ(gridell::MySSSetData(c, static_cast<int>(row) + 1, column.cells[row]), 1);
                }
            }
        }
    }
};

}  // namespace orvan::test
