// The paragraphs of the analyses of two-way tables, fed with the table a pane left in the
// record: the verdict of the chi-square test and its notes, the worked example of the first
// cell, and the cases of Contingency Tables and the barcharts of tabulated data.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commentary/crosstab_text.h"
#include "commentary/paragraph.h"
#include "records/crosstab_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::crosstab;

// Prepares a record with what the text builder reads: the table's size and total in the results
// area, the two variable names in the column table, and counts and labels in numbered variable
// entries. Only the first row, column and cell are filled, since the worked example speaks of no
// other.
class CrosstabText : public CommentaryTest {
protected:
    // A table of that size and total whose first cell, first row and first column hold these.
    void table(TestRecord& r, int rows, int columns, int total, int first, int firstRow, int firstColumn)
    {
        const layout::Results results{static_cast<double>(total), static_cast<double>(rows),
                                      static_cast<double>(columns)};
        std::memcpy(r.resultsArea.data(), &results, sizeof results);
        r.columnTable[0].expression = "cyl";
        r.columnTable[1].expression = "gear";
        r.variableTable[layout::kEntryRowCounts].data = std::vector<std::int32_t>{firstRow};
        // Labels fill fields of 20 characters padded with blanks, and the column's label has
        // blanks in front too. The expected sentences name plain "4" and "3", so the padding must
        // be gone from both sides.
        r.variableTable[layout::kEntryRowLabels].data = std::string("4") + std::string(19, ' ');
        r.variableTable[layout::kEntryColumnCounts].data = std::vector<std::int32_t>{firstColumn};
        r.variableTable[layout::kEntryColumnLabels].data = std::string("  3") + std::string(17, ' ');
        r.variableTable[layout::kEntryCells].data = std::vector<std::int32_t>{first};
    }
};

TEST_F(CrosstabText, TheTestsParagraphGradesThePValueAndAddsTheNotesOfA2By2Table)
{
    struct Case {
        int code, rows, columns, total;
        double p;
        std::string expected;
    };
    const std::string r = "cyl", c = "gear";
    // A p-value on a limit belongs to the weaker grade: 0.10 shares sentence 8214 with 0.2, 0.05
    // gets 8215, 0.01 shares 8216 with 0.03, and 0.001 gets 8217. A 2 by 2 table adds note 8271,
    // and with a total of 80, but not 150, also 8267 and 8268. Separators stay even where a note
    // is left out.
    const Case cases[] = {
        {1920, 2, 2, 80, 0.03,
         paragraph({S(8213), "/", S(8216), "/", S(8219, {r, c}), "/", S(8271), "/", S(8267), "/", S(8268)})},
        {1920, 2, 2, 150, 0.03, paragraph({S(8213), "/", S(8216), "/", S(8219, {r, c}), "/", S(8271), "/"})},
        {1920, 3, 4, 60, 0.10, paragraph({S(8213), "/", S(8214), "/", S(8218, {r, c}), "/", "/"})},
        {2666, 3, 4, 60, 0.2, paragraph({S(8213), "/", S(8214), "/", S(8249), "/", "/"})},
        {2666, 3, 4, 60, 0.05, paragraph({S(8213), "/", S(8215), "/", S(8250), "/", "/"})},
        {1920, 3, 4, 60, 0.01, paragraph({S(8213), "/", S(8216), "/", S(8219, {r, c}), "/", "/"})},
        {1920, 3, 4, 60, 0.001, paragraph({S(8213), "/", S(8217), "/", S(8219, {r, c}), "/", "/"})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.p);
        TestRecord record(k.code);
        table(record, k.rows, k.columns, k.total, 5, 10, 10);
        record.paneResultDoubles[layout::kTestIndependenceP] = k.p;
        // The same paragraph is case 3 for code 1920 and case 17 for code 2666.
        EXPECT_EQ(notarin::BuildCrosstabText(record, k.code == 1920 ? 3 : 17), k.expected);
    }
}

TEST_F(CrosstabText, TheWorkedExampleNamesTheFirstCellAndItsPercentage)
{
    const std::string r = "cyl", c = "gear";
    const std::string n16 = notarin::FormatNumber(100.0 * 5 / 16, 16);
    struct Case {
        int word, first, total, firstRow, firstColumn;
        std::string tail;
    };
    // The word picks the base of the percentage: 0 the table's total, 1 the first row's count, 2
    // the first column's. So 1 of 32 gives 3.125, and 5 of 16 gives 31.25 for the row or the
    // column. A count of 1 takes sentence 8270, which needs no number.
    const Case cases[] = {
        {0, 1, 32, 11, 15,
         S(8270, {r, "4", c, "3"}) + "  " + S(8208) + notarin::FormatNumber(100.0 / 32, 16) + S(8209, {32})},
        {1, 5, 32, 16, 15, S(8207, {5, r, "4", c, "3"}) + "  " + S(8208) + n16 + S(8210, {16, r, "4"})},
        {2, 5, 32, 11, 16, S(8207, {5, r, "4", c, "3"}) + "  " + S(8208) + n16 + S(8210, {16, c, "3"})},
        // An empty total has no percentage: the sentence is left out, its separator kept.
        {1, 5, 32, 0, 16, S(8207, {5, r, "4", c, "3"}) + "  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        TestRecord record(1920);
        table(record, 3, 3, k.total, k.first, k.firstRow, k.firstColumn);
        record.optionBlock1[layout::kWordTablePercentages] = k.word;
        const int second[] = {8206, 8211, 8212};
        const std::string expected = paragraph({S(8204, {3, r, 3, c}), "/", S(8205), "/", S(second[k.word]), "/"});
        // The last four characters are the two line ends that paragraph() adds; they come off so
        // that the tail can follow on the same line.
        EXPECT_EQ(notarin::BuildCrosstabText(record, 2), expected.substr(0, expected.size() - 4) + k.tail + "\r\n\r\n");
    }
}

TEST_F(CrosstabText, EachAnalysisHasItsOwnCases)
{
    TestRecord record(2666);
    table(record, 3, 3, 30, 2, 10, 10);
    EXPECT_EQ(notarin::BuildCrosstabText(record, 23), paragraph({S(8233), "/", S(8255)}));
    EXPECT_EQ(notarin::BuildCrosstabText(record, 9), paragraph({S(8233), "/", S(8234, {"cyl"})}));
    EXPECT_EQ(notarin::BuildCrosstabText(record, 29), paragraph({S(8276), "/", S(8277)}));
    record.optionBlock1[layout::kWordBarLayout] = 1;
    EXPECT_EQ(notarin::BuildCrosstabText(record, 36), paragraph({S(8252), "/", S(8254)}));
    // These cases give no text at all, not even the indent and line ends of an empty paragraph.
    for (const int empty : {5, 14, 21, 30, 37})
        EXPECT_EQ(notarin::BuildCrosstabText(record, empty), "") << empty;
}

} // namespace
} // namespace commentary_test
