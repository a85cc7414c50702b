// Tabulation's paragraphs, fed with the classes the analysis left in the record: the worked
// example of the first class and its percentage, and the barchart's three forms.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commentary/paragraph.h"
#include "commentary/tabulation_text.h"
#include "records/tabulation_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::tabulation;

class TabulationText : public CommentaryTest {
protected:
    // values counted in classes, the first class "abc" (blank-padded) counted first times.
    static void classes(TestRecord& r, int values, int classes, int first)
    {
        const layout::Results results{static_cast<double>(values), static_cast<double>(classes)};
        std::memcpy(r.resultsArea.data(), &results, sizeof results);
        r.columnTable[0].expression = "gear";
        r.variableTable[layout::kEntryCounts].data = std::vector<std::int32_t>{first, 3};
        r.variableTable[layout::kEntryLabels].data = std::string("abc") + std::string(17, ' ') + "def";
    }
};

TEST_F(TabulationText, TheSummaryAndTableNameTheFirstClassAndItsShare)
{
    TestRecord record(layout::kProcCode);
    classes(record, 40, 7, 5);
    EXPECT_EQ(notarin::BuildTabulationText(record, 1), paragraph({S(8256, {7, "gear"}), "/", S(8257)}));
    EXPECT_EQ(notarin::BuildTabulationText(record, 2),
              paragraph({S(8258, {"gear"}), "/", S(8259, {5, "gear", "abc"}), "/",
                         S(8260) + notarin::FormatNumber(12.5, 16) + S(8261, {40}), "/", S(8262)}));
    EXPECT_NE(S(8261, {40}).find("% of"), std::string::npos);

    // Nothing counted: no percentage, never a division by zero.
    TestRecord empty(layout::kProcCode);
    classes(empty, 0, 0, 0);
    EXPECT_EQ(notarin::BuildTabulationText(empty, 2),
              paragraph({S(8258, {"gear"}), "/", S(8259, {0, "gear", "abc"}), "/", "/", S(8262)}));

    EXPECT_EQ(notarin::BuildTabulationText(record, 3), "");
    EXPECT_EQ(notarin::BuildTabulationText(record, 9), paragraph({S(8266, {"gear"})}));
}

TEST_F(TabulationText, TheBarchartParagraphFollowsItsLayoutThenItsScale)
{
    struct Case {
        int layout, scale, sentence;
    };
    // Only 1 sets an option: 2 counts as not set.
    const Case cases[] = {{1, 1, 8265}, {0, 1, 8264}, {0, 0, 8263}, {2, 2, 8263}, {2, 1, 8264}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        TestRecord record(layout::kProcCode);
        classes(record, 40, 7, 5);
        record.optionBlock1[layout::kWordBarLayout] = c.layout;
        record.optionBlock1[layout::kWordBarScale] = c.scale;
        EXPECT_EQ(notarin::BuildTabulationText(record, 8), paragraph({S(c.sentence, {"gear"})}));
    }
}

} // namespace
} // namespace commentary_test
