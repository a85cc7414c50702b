// The control charts' input dialog, driven as a user would: the input form's fields, the arrows
// and the list, and OK's checks.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/quality/chart_dialogs.h"
#include "modules/quality/chart_options.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/control_chart_layout.h"
#include "records/pareto_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"
#include "tests/support/module_dialog_sheet.h"

namespace quental {
namespace {

constexpr int kList = 114;

using orvan::test::isEnabled;
using orvan::test::runDialog;

// A sheet whose columns are w, m and r.
class ChartDialogs : public orvan::test::ModuleDialogSheet {
protected:
    ChartDialogs() : ModuleDialogSheet("SOVRIN", {{"w", 'N'}, {"m", 'N'}, {"r", 'N'}}) {}
};

// X-bar and S from subgroup statistics: observations (116), means (122), dispersion (261),
// subgroup numbers (265), labels (409) and the selection.
TEST_F(ChartDialogs, SubgroupStatisticsStartInTheFirstFieldAndTheArrowsTakeTheListsName)
{
    CChartInputDialog dialog(records::controlchart::kSubgroupDialog, records::controlchart::kXbarS);
    dialog.inputForm = 1;
    dialog.texts[0] = "old";
    platform::MessageBoxRecorder boxes;
    runDialog(dialog, [&](platform::DialogSession& session) {
        platform::DialogItem* list = session.dialog().getDlgItem(kList);
        auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
        EXPECT_EQ(session.text(408), modframework::LoadResString(resource_ids::sovrin::kStandardDeviationsLabel));
        // The first field is the current one whichever input form the dialog reopens with.
        EXPECT_EQ(shown(119), "RARROWD");
        EXPECT_EQ(shown(120), "RARROWU");
        EXPECT_FALSE(isEnabled(session, 116));
        EXPECT_TRUE(isEnabled(session, 261));

        // An arrow makes its field current and puts the name under the list's caret in it, or
        // empties it.
        session.selectItem(kList, list->findStringExact("m"));
        session.press(120);
        EXPECT_EQ(session.text(122), "m");
        EXPECT_EQ(shown(120), "RARROWD");
        EXPECT_EQ(shown(119), "RARROWU");
        session.selectItem(kList, -1);
        session.setText(261, "x");
        session.press(121);
        EXPECT_EQ(session.text(261), "");
        session.focus(261);
        session.doubleClickItem(kList, list->findStringExact("r"));
        EXPECT_EQ(session.text(261), "r");

        // The subgroup numbers are required: the first refusal.
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.chooseRadio(176);
        EXPECT_TRUE(isEnabled(session, 116));
        EXPECT_FALSE(isEnabled(session, 122));
        EXPECT_EQ(session.text(116), "old");
        session.setText(116, "m");
        session.setText(265, " w ");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1019});
    EXPECT_EQ(dialog.inputForm, 0);
    EXPECT_EQ(dialog.texts[0], "m");
    EXPECT_EQ(dialog.texts[3], "w");
}

// Reopened with subgroup statistics or tabulated counts, the input dialogs still start in their
// first field; choosing the other form leaves the current field as it is.
TEST_F(ChartDialogs, TheSecondInputFormStartsInTheFirstField)
{
    for (const int dialogId : {records::controlchart::kSubgroupDialog, records::pareto::kInputDialog}) {
        CChartInputDialog dialog(dialogId, 0);
        dialog.inputForm = 1;
        runDialog(dialog, [&](platform::DialogSession& session) {
            auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
            EXPECT_EQ(dialog.currentField(), 1) << dialogId;
            EXPECT_EQ(session.check(177), 1) << dialogId;
            EXPECT_EQ(session.check(176), 0) << dialogId;
            EXPECT_EQ(shown(119), "RARROWD") << dialogId;
            EXPECT_EQ(shown(120), "RARROWU") << dialogId;
            session.chooseRadio(176);
            EXPECT_EQ(dialog.currentField(), 1) << dialogId;
            session.press(platform::kIdCancel);
        });
    }
}

// The CuSum options' OK checks in their order, each refusal naming its field; the standard's
// fields are read only for a study against the standard.
TEST_F(ChartDialogs, CusumOptionsRefuseEachFieldInTurn)
{
    struct Case {
        std::vector<std::pair<int, std::string>> typed;
        int study;
        std::vector<int> shown; // the warnings, empty when OK is accepted
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{{147, "0"}}, 0, {4208}},
        {{{147, "13"}}, 0, {4208}},
        {{{141, ""}}, 0, {4210}},
        {{{141, "0.00005"}}, 0, {4209}},
        {{{141, "50"}, {142, "50"}}, 0, {}},
        {{{142, "51"}}, 0, {4209}},
        {{{143, "11"}}, 0, {4211}},
        {{{144, "0.5"}}, 0, {4212}},
        {{{143, ""}, {144, ""}}, 0, {4213}},
        {{{143, "0"}, {144, ""}}, 0, {4237}},
        // A range refused before a standard that is no number, and the greyed standard not read.
        {{{143, "11"}, {145, "x"}}, 1, {4211}},
        {{{145, "x"}}, 0, {}},
        {{{145, ""}}, 1, {4214}},
        {{{146, "0"}}, 1, {4215}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        CCusumOptionsDlg dialog;
        dialog.subgroupCount = 12;
        dialog.studyType = c.study;
        platform::MessageBoxRecorder boxes;
        runDialog(dialog, [&](platform::DialogSession& session) {
            for (const auto& [control, text] : c.typed)
                session.setText(control, text);
            EXPECT_EQ(session.press(platform::kIdOk), c.shown.empty());
            if (!c.shown.empty())
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(boxes.shownIds(), c.shown) << "case " << k;
    }
    // A blank mask position is the last subgroup.
    CCusumOptionsDlg dialog;
    dialog.subgroupCount = 12;
    dialog.maskPosition = 5;
    runDialog(dialog, [&](platform::DialogSession& session) {
        EXPECT_EQ(session.text(147), "5");
        session.setText(147, "");
        EXPECT_TRUE(session.press(platform::kIdOk));
    });
    EXPECT_EQ(dialog.maskPosition, -32768);
}

} // namespace
} // namespace quental
