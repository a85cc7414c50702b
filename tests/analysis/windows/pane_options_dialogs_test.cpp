// The options dialogs of the statistics panes and of the distribution graphs, driven through
// the dialog driver: the bounds of their fields, their radio buttons and their help contexts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "analysis/dialogs/chart_options_dialogs.h"
#include "analysis/dialogs/distribution_plot_options_dialogs.h"
#include "analysis/dialogs/regression_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "platform/message_box.h"
#include "tests/analysis/dialog_fixture.h"

namespace orvan::test {
namespace {

using MakeDialog = std::function<std::unique_ptr<platform::Dialog>()>;

template <class D> MakeDialog make()
{
    // Building is deferred to the call, so a test can hold one maker per dialog class and still
    // get a fresh dialog for each case. Field text typed in one case can't reach the next.
    return [] { return std::make_unique<D>(); };
}

class PaneOptionsDialogs : public DialogTest {};

TEST_F(PaneOptionsDialogs, FieldsAcceptTheirRangeAndRefuseBeyondIt)
{
    struct Case {
        const char* name;
        MakeDialog dialog;
        // Pairs of control id and text, typed in the order given. The ids are local to each
        // dialog: 141 takes a percentage in one dialog and a class count in another.
        std::vector<std::pair<int, std::string>> texts;
        int refusal; // 0: accepted
    };
    const auto percentiles = make<CPercentilesOptionsDialog>();
    const auto confidence = make<CConfidenceIntervalsOptionsDialog>();
    const auto table = make<CFrequencyTabOptionsDialog>();
    const auto frequencyHistogram = make<CFrequencyHistogramOptionsDialog>();
    const auto histogram = make<CHistogramOptionsDialog>();
    const auto density = make<CDensityTraceOptionsDialog>();
    const auto hypothesis = make<CHypothesisTestsOptionsDialog>();
    const auto pie = make<CPiechartOptionsDialog>();
    // Each limit is tried from both sides where it matters. A table of 300 classes is accepted and
    // 301 is refused with 964. In these cases a whole number out of range gives 964, a real number
    // out of range or a pair of limits in the wrong order 962, a text that is no number 961, and a
    // fraction where a whole number is needed 963. Equal limits are refused too, so the upper one
    // must be strictly greater.
    const Case cases[] = {
        {"percentage 0", percentiles, {{141, "0"}}, 0},
        {"percentage 99.99", percentiles, {{150, "99.99"}}, 0},
        {"percentage 100", percentiles, {{145, "100"}}, 962},
        {"percentage not a number", percentiles, {{141, "ten"}}, 961},
        {"confidence 0.0001", confidence, {{141, "0.0001"}}, 0},
        {"confidence 99.9999", confidence, {{141, "99.9999"}}, 0},
        {"confidence 0", confidence, {{141, "0"}}, 962},
        {"confidence 100", confidence, {{141, "100"}}, 962},
        {"alpha 0.01", hypothesis, {{142, "0.01"}}, 0},
        {"alpha 100", hypothesis, {{142, "100"}}, 962},
        {"table 300 classes", table, {{141, "300"}}, 0},
        {"table 301 classes", table, {{141, "301"}}, 964},
        {"table classes not whole", table, {{141, "2.5"}}, 963},
        {"table equal limits", table, {{142, "5"}, {143, "5"}}, 962},
        {"table upper just above", table, {{142, "5"}, {143, "5.0000001"}}, 0},
        {"table upper beyond 1e200", table, {{143, "1e201"}}, 962},
        {"histogram 300 classes", frequencyHistogram, {{143, "300"}}, 0},
        {"histogram 1000 classes", frequencyHistogram, {{143, "1000"}}, 964},
        {"histogram upper below lower", frequencyHistogram, {{141, "5"}, {142, "4"}}, 962},
        {"two-sample histogram 1000 classes", histogram, {{143, "1000"}}, 0},
        {"two-sample histogram 1001 classes", histogram, {{143, "1001"}}, 964},
        {"density 10 and 20", density, {{141, "10"}, {142, "20"}}, 0},
        {"density 90 and 200", density, {{141, "90"}, {142, "200"}}, 0},
        {"density width 9", density, {{141, "9"}, {142, "30"}}, 964},
        {"density width 91", density, {{141, "91"}, {142, "30"}}, 964},
        {"density resolution 201", density, {{141, "50"}, {142, "201"}}, 964},
        {"pie size 100, slice 1000", pie, {{141, "100"}, {142, "1000"}}, 0},
        {"pie size 101", pie, {{141, "101"}, {142, "0"}}, 964},
        {"pie slice 1001", pie, {{141, "0"}, {142, "1001"}}, 964},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MessageBoxRecorder recorder;
        // Neither 0 nor a refusal code used in the table, so a dialog that never ran its session
        // fails the comparison below instead of passing as accepted.
        int refusal = -1;
        // The session runs inside doModal, so the driver has to be in place before that call and
        // stay alive until it returns. That is why it is held in a named local.
        const auto driver = driveWith([&](platform::DialogSession& session) {
            EXPECT_NE(application.helpContext(), 0);
            // The help context is set while the dialog is open and must be back to 0 once doModal
            // has returned, so this half has to be checked inside the session.
            EXPECT_EQ(application.helpContext(), session.dialog().helpContext());
            for (const auto& [id, text] : c.texts)
                session.setText(id, text);
            // press returns true when OK was accepted. The refusal code is read only after a
            // failed press, since an accepted OK has none to report.
            refusal = session.press(platform::kIdOk) ? 0 : session.lastRefusal();
            // A refused OK leaves the dialog open, and nothing else in the session would end the
            // modal run, so Cancel closes it.
            if (session.isOpen())
                session.press(platform::kIdCancel);
        });
        const auto dialog = c.dialog();
        // The result follows from the session. With 301 table classes OK is refused with 964,
        // Cancel ends the dialog and doModal gives kIdCancel; with 300 it ends on kIdOk.
        EXPECT_EQ(dialog->doModal(), c.refusal == 0 ? platform::kIdOk : platform::kIdCancel);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(application.helpContext(), 0);
    }
}

TEST_F(PaneOptionsDialogs, RadioPairsAndHelpContextsFollowTheirMembers)
{
    // An alternative past the second opens on the third button; the buttons give 0, 1, 2.
    CHypothesisTestsOptionsDialog hypothesis;
    hypothesis.m_nAlternative = 7;
    {
        // The enclosing block ends this driver before the next dialog installs its own, so no
        // session is driven by the steps meant for another.
        const auto driver = driveWith([](platform::DialogSession& session) {
            EXPECT_EQ(session.check(178), 1);
            EXPECT_EQ(session.check(176), 0);
            session.chooseRadio(177);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(hypothesis.doModal(), platform::kIdOk);
    }
    // The group starts at 176, so button 177 gives 177 - 176 = 1. The 7 set before opening is
    // gone, which shows that OK writes back the button and not the old member.
    EXPECT_EQ(hypothesis.m_nAlternative, 1);

    // A direction of 5 opens on the second button and comes back as 1; the factor-level
    // plots' mode announces its own help context.
    CBoxWhiskerOptionsDialog box;
    box.m_nDirection = 5;
    // The mode has to be set before doModal, because the help context that depends on it is read
    // in the open session.
    box.m_nMode = kLevelBoxWhiskerMode;
    int context = 0;
    {
        const auto driver = driveWith([&](platform::DialogSession& session) {
            EXPECT_EQ(session.check(177), 1);
            // Copied out while the dialog is open, since the application's context doesn't outlast
            // it. The same variable is reused for the normal plot below, whose session overwrites
            // it.
            context = application.helpContext();
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(box.doModal(), platform::kIdOk);
    }
    EXPECT_EQ(box.m_nDirection, 1);
    EXPECT_EQ(context, 13008);

    // The normal plot announces 7565 while open, but its Help button (9) opens 6005.
    CNormalProbPlotOptionsDialog normal;
    normal.m_nDirection = 0;
    {
        const auto driver = driveWith([&](platform::DialogSession& session) {
            context = application.helpContext();
            EXPECT_EQ(session.check(176), 1);
            EXPECT_EQ(session.check(182), 1); // least squares at construction
            // The Help button doesn't end the session: the radio choice and OK that follow still
            // take effect. It also leaves the announced context alone, which was read two steps
            // earlier.
            session.press(9);
            session.chooseRadio(181);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(normal.doModal(), platform::kIdOk);
    }
    EXPECT_EQ(context, 7565);
    EXPECT_EQ(platform::lastHelpContext(), 6005);
    // The dialog opened on 182 and the session moved to 181, so a 1 here comes from the choice and
    // not from the value set at construction.
    EXPECT_EQ(normal.m_nFitLine, 1);
    EXPECT_EQ(normal.m_nDirection, 0);

    // All ticks every box on screen, but Cancel leaves the members as they were.
    CSummaryStatsOptionsDialog statistics;
    // The single entry set before opening. It lets the count at the end tell the outcomes apart: 1
    // if Cancel kept the members, more if the ticks had been stored, 0 if they had been cleared.
    statistics.m_bStatistic[3] = 1;
    {
        const auto driver = driveWith([](platform::DialogSession& session) {
            session.press(376);
            EXPECT_EQ(session.check(139), 1);
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(statistics.doModal(), platform::kIdCancel);
    }
    EXPECT_EQ(std::count(statistics.m_bStatistic.begin(), statistics.m_bStatistic.end(), 1), 1);
}

TEST_F(PaneOptionsDialogs, TheAxisFactorPairIsOpenOnlyWithASecondClassificationAndPlainBars)
{
    // Both passes press the same buttons. With a second classification the pair starts open and is
    // closed and reopened; without one it has to stay closed through every step.
    for (const int second : {1, 0}) {
        SCOPED_TRACE(second);
        CTableBarchartOptionsDialog dialog;
        dialog.m_bSecondClassification = second;
        // Returns the state of 235 after checking that 236 and 306 agree with it, so each call
        // below tests the three controls together and a half-enabled pair fails.
        const auto enabled = [](platform::DialogSession& session) {
            const bool on = session.dialog().getDlgItem(235)->isEnabled();
            EXPECT_EQ(session.dialog().getDlgItem(236)->isEnabled(), on);
            EXPECT_EQ(session.dialog().getDlgItem(306)->isEnabled(), on);
            return on;
        };
        const auto driver = driveWith([&](platform::DialogSession& session) {
            EXPECT_EQ(enabled(session), second == 1);
            session.press(177); // stacked
            EXPECT_FALSE(enabled(session));
            session.press(178); // counts: open again, though the bars stay stacked
            EXPECT_EQ(enabled(session), second == 1);
            // Closes the pair in both passes, so the choice that follows is made on a disabled
            // control.
            session.press(181);
            EXPECT_FALSE(enabled(session));
            // Picked while the pair is closed, and still expected back as 1 after OK. Storing the
            // member must not depend on whether the pair is enabled.
            session.chooseRadio(236);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(dialog.doModal(), platform::kIdOk);
        EXPECT_EQ(dialog.m_nAxisFactor, 1); // stored whatever the pair's state
        // The layout keeps the 1 given by button 177, although 178 and 181 were pressed later.
        // Those two act on the scale, where 181 came last and gives 1.
        EXPECT_EQ(dialog.m_nLayout, 1);
        EXPECT_EQ(dialog.m_nScale, 1);
    }
    // For the Barchart the pair chooses the error lines' cap.
    CTableBarchartOptionsDialog barchart;
    // Set before opening, because the session reads captions that depend on the mode: the same
    // controls 306 and 236 carry other texts here.
    barchart.m_nMode = kGivenValuesBarchartMode;
    const auto driver = driveWith([](platform::DialogSession& session) {
        EXPECT_EQ(session.text(306), "Error Lines:");
        EXPECT_EQ(session.text(236), "Without Cap");
        session.press(platform::kIdCancel);
    });
    EXPECT_EQ(barchart.doModal(), platform::kIdCancel);
}

TEST_F(PaneOptionsDialogs, MultipleRegressionRefusesAnFToEnterBelowTheFToRemove)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> texts;
        std::vector<int> messages; // shown while OK is pressed
        bool closes;
    };
    // The two F values are compared strictly: 3.99 against 4 is refused with message 1045, while
    // 2.5 against 2.5 closes the dialog. The step count is refused at 4 and accepted at 500.
    const Case cases[] = {
        {"F to enter below F to remove", {{141, "3.99"}, {142, "4"}}, {1045}, false},
        {"equal F values", {{141, "2.5"}, {142, "2.5"}}, {}, true},
        {"4 steps", {{143, "4"}}, {}, false},
        {"500 steps", {{143, "500"}, {141, "5"}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMultiRegOptionsDialog dialog;
        // A selection method must be chosen first. A newly built dialog uses all variables and
        // opens with the stepwise fields greyed out, as the end of this test shows.
        dialog.m_nMethod = 1;
        platform::MessageBoxRecorder recorder;
        bool closed = false;
        std::vector<int> messages;
        const auto driver = driveWith([&](platform::DialogSession& session) {
            for (const auto& [id, text] : c.texts)
                session.setText(id, text);
            closed = session.press(platform::kIdOk);
            // Copied straight after OK, so the list holds what that press showed and nothing that
            // a later Cancel might add.
            messages = recorder.shownIds();
            if (session.isOpen())
                session.press(platform::kIdCancel);
        });
        // The result isn't checked, as it is OK or Cancel depending on the case; closed carries
        // the outcome of the OK press itself.
        dialog.doModal();
        EXPECT_EQ(closed, c.closes);
        // Skips the message check for a case that stays open and lists no message. The case with 4
        // steps is of that kind, so only its refusal is asserted.
        if (!c.messages.empty() || c.closes) {
            EXPECT_EQ(messages, c.messages);
        }
    }

    // All variables grey out the stepwise fields; a selection method brings them back.
    CMultiRegOptionsDialog dialog;
    const auto driver = driveWith([&](platform::DialogSession& session) {
        EXPECT_FALSE(session.dialog().getDlgItem(141)->isEnabled());
        EXPECT_FALSE(session.dialog().getDlgItem(181)->isEnabled());
        session.chooseRadio(178);
        EXPECT_TRUE(session.dialog().getDlgItem(143)->isEnabled());
        session.press(platform::kIdOk);
    });
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    // Button 178 is the third of the group that starts at 176, hence 2.
    EXPECT_EQ(dialog.m_nMethod, 2);
}

// The column lists of Multiple Regression's plots show the caller's names in order, open on the
// stored choice and never hand back a choice outside the list.
TEST_F(PaneOptionsDialogs, ColumnListsOpenOnTheStoredChoiceWithinTheList)
{
    CRegressionPlotOptionsDialog plot;
    plot.m_axes = {"predicted values", "row number", "Girth", "Height", "Age"};
    // The last valid index of five names, so the list is tested at its upper end. Index 5 would
    // already lie outside it.
    plot.m_nAxis = 4;
    {
        const auto driver = driveWith([&](platform::DialogSession& session) {
            const platform::DialogItem* list = session.dialog().getDlgItem(242);
            EXPECT_EQ(list->count(), 5);
            EXPECT_EQ(list->itemText(2), "Girth");
            EXPECT_EQ(list->curSel(), 4);
            session.selectItem(242, 1);
            session.chooseRadio(180);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(plot.doModal(), platform::kIdOk);
    }
    EXPECT_EQ(plot.m_nAxis, 1);
    // The intervals come from a radio group and not from the list: 180 - 176 = 4. The axis went
    // from 4 to 1 in the same session, so neither choice may spill into the other member.
    EXPECT_EQ(plot.m_nIntervals, 4);

    // A choice left from a longer list opens on the first name, and OK keeps it.
    CResidualPlotOptionsDialog residuals;
    residuals.m_names = {"Girth", "Height"};
    // Two names allow 0 and 1 only. The 7 is outside, so the list falls back to 0, and the session
    // leaves the list untouched to show that OK stores this fallback and not the 7.
    residuals.m_nIndex = 7;
    {
        const auto driver = driveWith([&](platform::DialogSession& session) {
            EXPECT_EQ(session.dialog().getDlgItem(242)->curSel(), 0);
            EXPECT_EQ(session.dialog().getDlgItem(177)->check(), 1);
            session.chooseRadio(176);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(residuals.doModal(), platform::kIdOk);
    }
    EXPECT_EQ(residuals.m_nIndex, 0);
    EXPECT_EQ(residuals.m_nType, 0);

    // Every column of the reports table can be switched off.
    CReportsOptionsDialog reports;
    {
        // The session unticks boxes 107 to 109 only, yet the comparison covers seven entries. The
        // others must therefore be 0 without any action here, and a column switched on by default
        // outside these three boxes would fail the test.
        const auto driver = driveWith([&](platform::DialogSession& session) {
            for (int box = 107; box <= 109; ++box)
                session.setCheck(box, 0);
            session.press(platform::kIdOk);
        });
        ASSERT_EQ(reports.doModal(), platform::kIdOk);
    }
    EXPECT_EQ(reports.m_bColumns, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace orvan::test
