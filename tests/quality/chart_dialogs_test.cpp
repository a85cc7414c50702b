// The control charts' input dialog, driven as a user would: the input form's fields, the arrows
// and the list, and OK's checks.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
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
        // The first field the input form enables is the current one.
        EXPECT_EQ(shown(119), "RARROWU");
        EXPECT_EQ(shown(120), "RARROWD");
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

// Reopened with subgroup statistics or tabulated counts, the input dialogs start in the first field
// that form enables, so a double-clicked column goes there and not into the greyed first field;
// choosing the other form moves the current field off a field it greys.
TEST_F(ChartDialogs, TheSecondInputFormStartsInTheFirstFieldItEnables)
{
    for (const int dialogId : {records::controlchart::kSubgroupDialog, records::pareto::kInputDialog}) {
        CChartInputDialog dialog(dialogId, 0);
        dialog.inputForm = 1;
        dialog.texts[0] = "kept";
        runDialog(dialog, [&](platform::DialogSession& session) {
            platform::DialogItem* list = session.dialog().getDlgItem(kList);
            auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
            EXPECT_EQ(dialog.currentField(), 2) << dialogId;
            EXPECT_EQ(session.check(177), 1) << dialogId;
            EXPECT_EQ(session.check(176), 0) << dialogId;
            EXPECT_EQ(shown(119), "RARROWU") << dialogId;
            EXPECT_EQ(shown(120), "RARROWD") << dialogId;
            session.doubleClickItem(kList, list->findStringExact("m"));
            EXPECT_EQ(session.text(122), "m") << dialogId;
            EXPECT_EQ(session.text(116), "kept") << dialogId;

            session.chooseRadio(176);
            EXPECT_EQ(dialog.currentField(), 1) << dialogId;
            EXPECT_EQ(shown(119), "RARROWD") << dialogId;
            EXPECT_EQ(shown(120), "RARROWU") << dialogId;
            session.doubleClickItem(kList, list->findStringExact("r"));
            EXPECT_EQ(session.text(116), "r") << dialogId;
            EXPECT_EQ(session.text(122), "m") << dialogId;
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

// The limits dialogs' first refusal where several fields are wrong: the X-bar dialog's given
// limits are checked for a blank pair on both charts before their order; the attribute dialog
// checks the lower multiple's range before the upper one's.
TEST_F(ChartDialogs, LimitsDialogsRefuseInTheirOrder)
{
    struct Case {
        bool attribute;
        std::vector<std::pair<int, std::string>> typed;
        int shown;
    };
    const Case cases[] = {
        // Control to standard with given limits: first chart 5 < 10 < -, second chart - 2 -.
        {false, {{147, "5"}, {148, "10"}, {149, ""}, {150, ""}, {253, "2"}, {313, ""}}, 4235},
        {false, {{147, "5"}, {148, "10"}, {149, ""}, {150, "4"}, {253, "2"}, {313, ""}}, 4236},
        {true, {{141, "11"}, {142, "-11"}}, 4212},
        {true, {{141, "11"}, {142, "-3"}}, 4211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::unique_ptr<ChartDialog> dialog;
        if (c.attribute) {
            dialog = std::make_unique<CAttributeLimitsDialog>(0);
        } else {
            auto limits = std::make_unique<CControlLimitsDialog>(0);
            limits->studyType = 1;
            limits->standardMethod = 1;
            dialog = std::move(limits);
        }
        platform::MessageBoxRecorder boxes;
        runDialog(*dialog, [&](platform::DialogSession& session) {
            for (const auto& [control, text] : c.typed)
                session.setText(control, text);
            EXPECT_FALSE(session.press(platform::kIdOk));
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.shown});
    }
}

// The warning lines' boxes grey their fields with the fields' labels, on opening and on a click:
// at sigma multiples (440) and at given values (441).
TEST_F(ChartDialogs, WarningBoxesGreyTheirFieldsAndLabels)
{
    struct Case {
        bool values;
        std::vector<std::vector<int>> switched; // per box 107 to 110: its fields and labels
    };
    const Case cases[] = {
        {false, {{141, 306}, {142, 307}, {143, 372}, {144, 373}}},
        {true, {{141, 142, 306, 307}, {143, 144, 372, 373}, {145, 374}, {146, 443}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        CWarningDialog dialog(c.values);
        dialog.on = {1, 0, 0, 1};
        runDialog(dialog, [&](platform::DialogSession& session) {
            for (std::size_t box = 0; box < 4; ++box)
                for (const int control : c.switched[box])
                    EXPECT_EQ(isEnabled(session, control), dialog.on[box] != 0) << control;
            session.press(107);
            session.press(108);
            for (const int control : c.switched[0])
                EXPECT_FALSE(isEnabled(session, control)) << control;
            for (const int control : c.switched[1])
                EXPECT_TRUE(isEnabled(session, control)) << control;
            session.press(platform::kIdCancel);
        });
    }
}

} // namespace
} // namespace quental
