// The paragraphs of Multifactor ANOVA, fed with what its panes leave in the record.

#include <gtest/gtest.h>

#include "commentary/multifactor_text.h"
#include "records/multifactor_layout.h"
#include "tests/commentary/commentary_fixture.h"

namespace commentary_test {
namespace {

namespace layout = records::multifactor;

class MultifactorText : public CommentaryTest {
protected:
    void SetUp() override
    {
        CommentaryTest::SetUp();
        record.variableTable[layout::kEntryResponse].expression = "mpg";
        record.setOptionValue(layout::kValueConfidence, 95.0);
    }
    std::string text(int caseNumber) { return notarin::BuildMultifactorText(record, caseNumber); }

    TestRecord record{layout::kProcCode, ""};
};

TEST_F(MultifactorText, TableOfMeansNamesTheResponseAndTheIntervalsLevel)
{
    EXPECT_EQ(text(3), paragraph({S(8026, {"mpg"}), "/", S(8027), "/", S(8028), "95.0", S(8029), "/", S(8030)}));
    record.setOptionValue(layout::kValueConfidence, 90.0);
    EXPECT_EQ(text(3), paragraph({S(8026, {"mpg"}), "/", S(8027), "/", S(8028), "90.0", S(8029), "/", S(8030)}));
}

TEST_F(MultifactorText, RangeTestsCountPairsAndGroupsAndNameTheMethod)
{
    record.optionBlock1[layout::kWordRangeMethod] = 1;
    record.paneResults[layout::kResultSignificantPairs] = 1;
    record.paneResults[layout::kResultHomogeneousGroups] = 1;
    record.paneResults[layout::kResultUnequalGroupSizes] = 1;
    EXPECT_EQ(text(4), paragraph({S(8356), "/", S(8357), "/", S(8359), "95.0", S(8361), "/", S(8363), "/", S(8364),
                                  "/", S(8366), "/", S(8371), "5.0", S(8374), "/", S(8350), "/", S(8351), "/"}));
    record.optionBlock1[layout::kWordRangeMethod] = 0;
    record.paneResults[layout::kResultSignificantPairs] = 3;
    record.paneResults[layout::kResultHomogeneousGroups] = 3;
    EXPECT_EQ(text(4), paragraph({S(8356), "/", S(8357), "/", S(8358, {3}), "95.0", S(8361), "/", S(8362, {3}), "/",
                                  S(8364), "/", S(8365), "/", S(8371), "5.0", S(8373), "/"}));
}

} // namespace
} // namespace commentary_test
