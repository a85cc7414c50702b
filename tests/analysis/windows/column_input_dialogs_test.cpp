// The column-input family: Multiple Regression's four fields, its arrows and list, and the
// captions and help of the three smaller dialogs.

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>

#include "analysis/dialogs/column_input_dialogs.h"
#include "analysis/dialogs/input_dialog_fields.h"
#include "platform/message_box.h"
#include "tests/analysis/input_dialog_fixture.h"

namespace {

using orvan::test::FieldCheck;

// Runs each column-input dialog through a scripted session and compares what the dialog holds,
// shows and reports with literal values. The fixture's run opens a dialog, hands the open session
// to a lambda that types, selects and presses, and returns the result once a button has closed it.
// The first test follows text from the controls into field(), the second follows names from the
// column list into the fields, and the third builds dialog variants from a table. Each script has
// to end by closing its dialog.
class ColumnInputDialogs : public orvan::test::InputDialogTest {};

TEST_F(ColumnInputDialogs, MultipleRegressionChecksItsFourFieldsInOrder)
{
    orvan::CMultiRegInputDialog dialog;
    const int result = run(dialog, [&](platform::DialogSession& session) {
        // Field numbers start at 1 and the array at 0, so field 3 is compared with expected[2],
        // which is 117.
        const int expected[] = {116, 122, 117, 141};
        for (int field = 1; field <= 4; ++field)
            EXPECT_EQ(orvan::inputFieldControl(session.templateId(), field), expected[field - 1]);
        session.setText(116, " mpg ");
        // The blank line in the middle is deliberate: the list text comes back unchanged, yet only
        // its two filled lines are checked. The single-line fields lose their outer blanks
        // instead, so " mpg " becomes "mpg".
        session.setText(122, "weight\r\n\r\ncyl*2\r\n");
        session.setText(117, "cyl > 4 ");
        session.setText(141, " weight");
        session.press(platform::kIdOk);
    });
    EXPECT_EQ(result, platform::kIdOk);
    EXPECT_EQ(dialog.field(1), "mpg");
    EXPECT_EQ(dialog.field(2), "weight\r\n\r\ncyl*2\r\n");
    EXPECT_EQ(dialog.field(3), "cyl > 4");
    EXPECT_EQ(dialog.field(4), "weight");
    // Comparing whole vectors fixes order and number as well as content: field 2 yields one entry
    // for each name, between fields 1 and 3.
    EXPECT_EQ(
        checks,
        (std::vector<FieldCheck>{
            {1, "mpg", 0, 0}, {2, "weight", 0, 0}, {2, "cyl*2", 0, 0}, {3, "cyl > 4", 1, 0}, {4, "weight", 1, 0}}));

    // A list without names, a text column among them or a text weight keep the dialog open.
    struct Refused {
        std::string list;
        std::string weight;
        int messageId;
    };
    // Blank lines alone count as no names and give 1019. The column make gives 1022 both in the
    // list and as the weight.
    const Refused refused[] = {{"\r\n\r\n", "", 1019}, {"cyl\r\nmake\r\n", "", 1022}, {"cyl\r\n", "make", 1022}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.list + r.weight);
        orvan::CMultiRegInputDialog again;
        platform::MessageBoxRecorder recorder;
        const int kept = run(again, [&](platform::DialogSession& session) {
            session.setText(116, "mpg");
            session.setText(122, r.list);
            session.setText(141, r.weight);
            // A refused OK leaves the session running, so Cancel has to end it. An accepted OK
            // would make run return kIdOk and fail the check on kept.
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(kept, platform::kIdCancel);
        EXPECT_EQ(recorder.shownIds(), std::vector<int>{r.messageId});
    }
}

TEST_F(ColumnInputDialogs, MultipleRegressionArrowsMoveTheSelectedNames)
{
    orvan::CMultiRegInputDialog dialog;
    dialog.field(1) = "cyl";
    run(dialog, [&](platform::DialogSession& session) {
        auto shown = [&](int arrow) { return session.dialog().getDlgItem(arrow)->shownBitmap(); };
        EXPECT_EQ(dialog.activeField(), 1);
        EXPECT_EQ(shown(119), "RARROWD");
        // Selected in the order weight, cyl, mpg, which differs from the order expected in field
        // 2, so the test can tell list order from selection order.
        const std::vector<int> three{listIndex(session, "weight"), listIndex(session, "cyl"),
                                     listIndex(session, "mpg")};
        session.selectItems(orvan::kColumnList, three);
        session.press(120);
        EXPECT_EQ(session.text(122), "cyl\r\nmpg\r\nweight\r\n") << "every name, in list order";
        EXPECT_EQ(dialog.activeField(), 2);
        // The three names are still selected here, and the single-line field takes just cyl from
        // them.
        session.press(119);
        EXPECT_EQ(session.text(116), "cyl") << "field 1 takes the first name only";

        // Focus alone makes field 4 active, without its arrow being pressed; the bitmaps then
        // swap, with RARROWD on the active field's arrow and RARROWU on the other.
        session.focus(141);
        EXPECT_EQ(dialog.activeField(), 4);
        EXPECT_EQ(shown(244), "RARROWD");
        EXPECT_EQ(shown(119), "RARROWU");
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "weight"));
        session.doubleClickItem(orvan::kColumnList, listIndex(session, "mpg"));
        EXPECT_EQ(session.text(141), "mpg") << "a double-click replaces the weight";
        session.press(platform::kIdCancel);
    });
}

TEST_F(ColumnInputDialogs, CaptionAndHelpFollowTheVariant)
{
    using Make = std::function<std::unique_ptr<orvan::CArrowFieldDialog>()>;
    struct Case {
        const char* name;
        Make dialog;
        std::string caption;
        int help;
        int fields;
    };
    // Returns a factory, not a dialog. The inner lambda copies variant because it runs later, in
    // the loop, when the outer call has already returned.
    auto piechart = [](int variant) {
        return [variant] {
            auto dialog = std::make_unique<orvan::CPiechartInputDialog>();
            dialog->m_nVariant = variant;
            return dialog;
        };
    };
    auto paired = [](int flag) {
        return [flag] {
            auto dialog = std::make_unique<orvan::CPairedInputDialog>();
            dialog->m_bPaired = flag;
            return dialog;
        };
    };
    // The two paired rows share a caption and differ in help context alone, 13050 against 6265. A
    // piechart dialog with variant 0 takes the barchart's caption and help but keeps its own two
    // fields.
    const Case cases[] = {
        {"multiple regression", [] { return std::make_unique<orvan::CMultiRegInputDialog>(); }, "Multiple Regression",
         5661, 4},
        {"piechart", piechart(1), "Piechart", 6020, 2},
        {"piechart as barchart", piechart(0), "Barchart", 5770, 2},
        {"barchart", [] { return std::make_unique<orvan::CBarchartInputDialog>(); }, "Barchart", 5770, 3},
        {"paired samples", paired(1), "Paired-Sample Comparison", 13050, 3},
        {"two samples", paired(0), "Paired-Sample Comparison", 6265, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.dialog();
        EXPECT_EQ(dialog->fieldCount(), c.fields);
        run(*dialog, [&](platform::DialogSession& session) {
            EXPECT_EQ(application.helpContext(), c.help);
            // The caption belongs to the top-level window, which is reached here from the list
            // control's widget.
            const QWidget* window = session.dialog().getDlgItem(orvan::kColumnList)->widget()->window();
            EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
            session.press(platform::kIdCancel);
        });
        EXPECT_EQ(application.helpContext(), 0);
    }
}

} // namespace
