// The regression module's Save Results Options, driven as a user would: results of several
// numbered columns, the 256-column limit, the question before replacing and the refused names,
// each checked before any column changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_state.h"
#include "modules/regression/regression_save.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/datasheet/sheet_fixture.h"

namespace briskel {
namespace {

constexpr int kBoxes[] = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132, 133, 134};
constexpr int kFields[] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313, 378, 379};

TEST(SavedColumnNames, NumberedColumnsCutTheTargetByTheirCount)
{
    EXPECT_EQ(SavedColumnNames("  RESIDUALS ", 0), std::vector<std::string>{"RESIDUALS"});
    EXPECT_EQ(SavedColumnNames("RESIDUALS", 3), (std::vector<std::string>{"RESIDUAL_1", "RESIDUAL_2", "RESIDUAL_3"}));
    const std::vector<std::string> twelve = SavedColumnNames("RESIDUALS", 12);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve.front(), "RESIDU_1");
    EXPECT_EQ(twelve.back(), "RESIDU_12");
    EXPECT_EQ(SavedColumnNames("R", 9).back(), "R_9") << "a short target is kept whole";
}

// A sheet with the column RESIDUALS under the module's resources.
class SaveResults : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        modframework::moduleState().resourceModuleName = "PELNOR";
        ASSERT_EQ(gridell::AddColumn("RESIDUALS", 'C', 8, 0), 1);
        ASSERT_EQ(gridell::SetType(1, 'C', 8, 0), 1);
    }
    void TearDown() override
    {
        modframework::moduleState().resourceModuleName.clear();
        LoadedSheet::TearDown();
    }

    struct Offer {
        int result;
        std::string target;
        int columns = 0;
    };

    // The dialog with 13 results offered, the offers chosen and OK pressed (then Cancel when it
    // stayed open); whether OK closed it. hidden: per result, whether its pair is hidden.
    static bool run(CRegressionSaveResultsDlg& dialog, const std::vector<Offer>& offers,
                    std::vector<bool>* hidden = nullptr)
    {
        dialog.count = 13;
        dialog.procedure = 2714;
        for (const Offer& offer : offers)
            dialog.columnCounts[static_cast<std::size_t>(offer.result)] = offer.columns;
        bool closed = false;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (hidden)
                for (std::size_t i = 0; i < std::size(kBoxes); ++i)
                    hidden->push_back(!session.dialog().getDlgItem(kBoxes[i])->isVisible());
            for (const Offer& offer : offers) {
                session.setCheck(kBoxes[offer.result], 1);
                session.setText(kFields[offer.result], offer.target);
            }
            closed = session.press(platform::kIdOk);
            if (!closed)
                session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(driver);
        dialog.doModal();
        return closed;
    }
};

TEST_F(SaveResults, NumberedColumnsAreMadeAfterTheSheetsAndTheCoefficientsAreOffered)
{
    platform::MessageBoxRecorder boxes;
    CRegressionSaveResultsDlg dialog;
    std::vector<bool> hidden;
    ASSERT_TRUE(run(dialog, {{7, "RESIDUALS", 3}, {8, "SRESIDUALS", 12}, {12, " COEFFS "}}, &hidden));
    ASSERT_EQ(hidden.size(), 14u);
    EXPECT_FALSE(hidden[12]) << "the thirteenth result, Coefficients, is offered";
    EXPECT_TRUE(hidden[13]);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(dialog.columns[7], 2);
    EXPECT_EQ(dialog.allColumns[7], (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(dialog.columns[8], 5);
    EXPECT_EQ(dialog.allColumns[8].back(), 16);
    EXPECT_EQ(dialog.columns[12], 17);
    EXPECT_EQ(dialog.targets[12], "COEFFS");
    EXPECT_EQ(gridell::GetNcols(), 17);
    std::string packed;
    gridell::GetNames(packed);
    EXPECT_EQ(packed.substr(33, 10), "RESIDUAL_1");
    EXPECT_EQ(packed.substr(15 * 33, 9), "SRESID_12");
}

TEST_F(SaveResults, RefusalsComeBeforeAnyColumnChanges)
{
    platform::MessageBoxRecorder boxes;
    struct Refusal {
        std::vector<Offer> offers;
        int message;
    };
    const Refusal refusals[] = {
        {{{0, "1PRED"}}, 1017},                    // a new name beginning with a digit
        {{{0, "PRED"}, {1, "9SE"}}, 1017},         // the valid one before it is not made either
        {{{0, "PRED"}, {12, "pred"}}, 1041},       // two results into one column
        {{{7, "RESID", 3}, {8, "RESID_2"}}, 1041}, // or one into a numbered column of another
    };
    for (const Refusal& refusal : refusals) {
        boxes.clear();
        CRegressionSaveResultsDlg dialog;
        EXPECT_FALSE(run(dialog, refusal.offers)) << refusal.offers[0].target;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{refusal.message}) << refusal.offers[0].target;
        EXPECT_EQ(gridell::GetNcols(), 1);
    }

    // The existing column, typed with blanks around it: asked once; No changes nothing, Yes
    // types it numeric and empties it.
    boxes.clear();
    boxes.queueAnswer(platform::kIdNo);
    CRegressionSaveResultsDlg refused;
    EXPECT_FALSE(run(refused, {{7, " residuals "}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
    EXPECT_EQ(static_cast<char>(gridell::GetType(0)), 'C');
    boxes.clear();
    boxes.queueAnswer(platform::kIdYes);
    CRegressionSaveResultsDlg replacing;
    ASSERT_TRUE(run(replacing, {{7, " residuals "}}));
    EXPECT_EQ(replacing.columns[7], 1);
    EXPECT_EQ(static_cast<char>(gridell::GetType(0)), 'N');

    // 250 columns take 6 new ones, not 7.
    while (gridell::GetNcols() < 250)
        ASSERT_EQ(gridell::AddColumn("c" + std::to_string(gridell::GetNcols()), 'N', 13, 0), 1);
    boxes.clear();
    CRegressionSaveResultsDlg full;
    EXPECT_FALSE(run(full, {{7, "R", 7}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1129});
    EXPECT_EQ(gridell::GetNcols(), 250);
    CRegressionSaveResultsDlg fits;
    EXPECT_TRUE(run(fits, {{7, "R", 6}}));
    EXPECT_EQ(fits.allColumns[7], (std::vector<int>{251, 252, 253, 254, 255, 256}));
}

} // namespace
} // namespace briskel
