// The modules' Save Results, Transform Data and arrow buttons, driven as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/framework/transform_data_dialog.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "records/sheet_value.h"
#include "tests/datasheet/sheet_fixture.h"

namespace modframework {
namespace {

constexpr int kBoxes[] = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132, 133, 134};
constexpr int kFields[] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313, 378, 379};

// A sheet of the columns a (text) and resid (1, 2) under the test module's resources.
class ModuleDialogsTest : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        moduleContext().useResourceModule("TESTMODULE");
        addColumn("a", 'C', 3, {"u", "v"});
        addColumn("resid", 'N', 13, {"1", "2"});
    }
    void TearDown() override
    {
        moduleContext().useResourceModule({});
        moduleContext().profile().intl = orvan::IntlSettings{};
        LoadedSheet::TearDown();
    }

    static void addColumn(const char* name, char type, int width, const std::vector<const char*>& texts)
    {
        ASSERT_EQ(gridell::AddColumn(name, type, width, 0), 1);
        const int column = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(column, type, width, 0), 1);
        gridell::TieFile(0);
        gridell::SetLength(column, static_cast<int>(texts.size()), 0);
        for (std::size_t r = 0; r < texts.size(); ++r)
            gridell::MySSSetData(column, static_cast<int>(r) + 1, texts[r]);
        gridell::UntieFile();
    }

    static std::vector<std::string> names()
    {
        std::string packed;
        const int n = gridell::GetNames(packed);
        std::vector<std::string> out;
        for (int k = 0; k < n; ++k) {
            std::string name = packed.substr(static_cast<std::size_t>(k) * 33, 33);
            name.resize(name.find_first_of(std::string(" \0", 2)));
            out.push_back(name);
        }
        return out;
    }
};

struct Offer {
    int selected;
    std::string target;
    int columns = 0; // numbered columns of the result
};

// Save Results with `offered` results, the rows filled in and OK pressed (then Cancel when the
// dialog stayed open). Whether OK closed it.
bool runSaveResults(CSaveResultsDialog& dialog, const std::vector<Offer>& offers, std::vector<bool>* hidden = nullptr,
                    int offered = 3)
{
    dialog.count = offered;
    for (std::size_t i = 0; i < offers.size(); ++i)
        dialog.columnCounts[i] = offers[i].columns;
    bool closed = false;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        if (hidden)
            for (std::size_t i = 0; i < std::size(kBoxes); ++i)
                hidden->push_back(!session.dialog().getDlgItem(kBoxes[i])->isVisible() &&
                                  !session.dialog().getDlgItem(kFields[i])->isVisible());
        for (std::size_t i = 0; i < offers.size(); ++i) {
            session.setCheck(kBoxes[i], offers[i].selected);
            session.setText(kFields[i], offers[i].target);
        }
        closed = session.press(platform::kIdOk);
        if (!closed)
            session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(driver);
    dialog.doModal();
    return closed;
}

// Two or three results make a short dialog: the window and its two frames end below the lowest
// row or button shown, with the margins the full dialog has below its fourteenth row.
TEST_F(ModuleDialogsTest, SaveResultsIsNoTallerThanTheResultsItOffers)
{
    struct Shape {
        int window = 0;
        int belowLowest = 0; // from the lowest control shown to the window's foot
    };
    std::vector<Shape> shapes;
    for (const int offered : {2, 3, 7, 14}) {
        CSaveResultsDialog dialog;
        dialog.count = offered;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            QWidget* window = session.dialog().getDlgItem(kFields[0])->widget()->window();
            int lowest = 0;
            for (const int id : {kFields[offered - 1], kBoxes[offered - 1], 9, 1, 2})
                if (const platform::DialogItem* item = session.dialog().getDlgItem(id))
                    lowest = std::max(lowest, item->widget()->geometry().bottom() + 1);
            shapes.push_back({window->height(), window->height() - lowest});
            session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(driver);
        dialog.doModal();
    }
    ASSERT_EQ(shapes.size(), 4u);
    const int margins = shapes[3].belowLowest;
    EXPECT_LE(shapes[0].window, shapes[1].window);
    EXPECT_LT(shapes[1].window, shapes[2].window);
    EXPECT_LT(shapes[2].window, shapes[3].window);
    for (const Shape& shape : shapes)
        EXPECT_NEAR(shape.belowLowest, margins, 2) << shape.window;
    EXPECT_LT(shapes[0].window, shapes[3].window / 2);
}

TEST_F(ModuleDialogsTest, SaveResultsFindsOrMakesEachColumnAndRefusesBeforeChangingAnything)
{
    platform::MessageBoxRecorder boxes;
    {
        // Two new names go after the sheet's columns; a result not chosen is ignored even with
        // a name that would be refused; only the offered rows are shown.
        CSaveResultsDialog dialog;
        std::vector<bool> hidden;
        ASSERT_TRUE(runSaveResults(dialog, {{1, "first"}, {0, "2x"}, {1, " second "}}, &hidden));
        EXPECT_EQ(hidden, (std::vector<bool>{false, false, false, true, true, true, true, true, true, true, true, true,
                                             true, true}));
        EXPECT_EQ(dialog.columns[0], 3);
        EXPECT_EQ(dialog.columns[2], 4);
        EXPECT_EQ(dialog.targets[2], "second");
        EXPECT_EQ(names(), (std::vector<std::string>{"a", "resid", "first", "second"}));
        EXPECT_TRUE(boxes.shown().empty());
    }

    // Refusals: nothing is created, and the dialog stays open.
    struct Refusal {
        std::vector<Offer> offers;
        int message;
    };
    const Refusal refusals[] = {
        {{{1, "2x"}}, 1017},
        {{{1, "new one"}}, 1017},                      // the column would be made with the blank
        {{{1, "ok"}, {1, "2x"}}, 1017},                // the valid one before it is not made either
        {{{1, "twice"}, {0, ""}, {1, "TWICE"}}, 1041}, // two results into one new name
        {{{1, "resid"}, {1, " Resid"}}, 1041},         // or into one existing column
    };
    for (const Refusal& refusal : refusals) {
        boxes.clear();
        CSaveResultsDialog dialog;
        EXPECT_FALSE(runSaveResults(dialog, refusal.offers)) << refusal.offers[0].target;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{refusal.message}) << refusal.offers[0].target;
        EXPECT_EQ(names().size(), 4u);
    }

    // An existing name, matched without case and blanks: asked once; No changes nothing, Yes
    // types the column numeric and empties it.
    boxes.clear();
    boxes.queueAnswer(platform::kIdNo);
    CSaveResultsDialog refused;
    EXPECT_FALSE(runSaveResults(refused, {{1, " RESID "}, {1, "A"}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
    EXPECT_EQ(static_cast<char>(gridell::GetType(0)), 'C');
    boxes.clear();
    boxes.queueAnswer(platform::kIdYes);
    CSaveResultsDialog replacing;
    ASSERT_TRUE(runSaveResults(replacing, {{1, " RESID "}, {1, "A"}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
    EXPECT_EQ(replacing.columns[0], 2);
    EXPECT_EQ(replacing.columns[1], 1);
    EXPECT_EQ(static_cast<char>(gridell::GetType(0)), 'N');
    records::SheetValue value;
    gridell::TieFile(1);
    gridell::MySSGetData(2, 1, value);
    gridell::UntieFile();
    EXPECT_TRUE(records::isMissing(value.number));

    // Columns the sheet cannot take are refused before any is made.
    while (gridell::GetNcols() < 255)
        ASSERT_EQ(gridell::AddColumn("c" + std::to_string(gridell::GetNcols()), 'N', 13, 0), 1);
    boxes.clear();
    CSaveResultsDialog full;
    EXPECT_FALSE(runSaveResults(full, {{1, "one"}, {1, "two"}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1129});
    EXPECT_EQ(gridell::GetNcols(), 255);
}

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

// Fourteen rows; a result of several columns gets them numbered after the sheet's, each checked
// with the others, and the sheet's 256 columns are never passed.
TEST_F(ModuleDialogsTest, SaveResultsMakesNumberedColumnsWithinTheSheetsLimit)
{
    platform::MessageBoxRecorder boxes;
    CSaveResultsDialog dialog;
    std::vector<bool> hidden;
    std::vector<Offer> offers(14, Offer{0, ""});
    offers[7] = {1, "RESIDUALS", 3};
    offers[8] = {1, "SRESIDUALS", 12};
    offers[13] = {1, " COEFFS "};
    ASSERT_TRUE(runSaveResults(dialog, offers, &hidden, 14));
    EXPECT_EQ(hidden, std::vector<bool>(14, false));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(dialog.allColumns[7], (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(dialog.columns[8], 6);
    EXPECT_EQ(dialog.allColumns[8].back(), 17);
    EXPECT_EQ(dialog.columns[13], 18);
    EXPECT_EQ(dialog.targets[13], "COEFFS");
    const std::vector<std::string> made = names();
    EXPECT_EQ(made[2], "RESIDUAL_1");
    EXPECT_EQ(made[16], "SRESID_12");

    // A numbered column of one result is the name of another.
    boxes.clear();
    CSaveResultsDialog clash;
    EXPECT_FALSE(runSaveResults(clash, {{1, "RESID", 3}, {1, "RESID_2"}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1041});
    EXPECT_EQ(names().size(), 18u);

    // 250 columns take 6 new ones, not 7.
    while (gridell::GetNcols() < 250)
        ASSERT_EQ(gridell::AddColumn("c" + std::to_string(gridell::GetNcols()), 'N', 13, 0), 1);
    boxes.clear();
    CSaveResultsDialog full;
    EXPECT_FALSE(runSaveResults(full, {{1, "R", 7}}));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1129});
    EXPECT_EQ(gridell::GetNcols(), 250);
    CSaveResultsDialog fits;
    EXPECT_TRUE(runSaveResults(fits, {{1, "R", 6}}));
    EXPECT_EQ(fits.allColumns[0], (std::vector<int>{251, 252, 253, 254, 255, 256}));
}

// Transform Data with a script of keys; the expression field's text when OK was pressed and
// whether OK closed the dialog.
struct TransformRun {
    std::string decimalKey;
    std::string field;
    bool closed = false;
};

TransformRun runTransform(CTransformDataDialog& dialog, const std::function<void(platform::DialogSession&)>& keys)
{
    TransformRun run;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        run.decimalKey = session.dialog().getDlgItem(334)->text();
        keys(session);
        run.field = session.text(315);
        run.closed = session.press(platform::kIdOk);
        if (!run.closed)
            session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(driver);
    dialog.doModal();
    return run;
}

TEST_F(ModuleDialogsTest, TransformDataBuildsTheExpressionFromKeysListsAndTheLocaleDecimal)
{
    platform::MessageBoxRecorder boxes;
    moduleContext().profile().intl.decimal = ',';
    CTransformDataDialog dialog;
    dialog.variables = {"resid", "a"};
    dialog.expression = "LOG(x)";
    const TransformRun run = runTransform(dialog, [](platform::DialogSession& session) {
        session.setEditSelection(315, 4, 5); // the x is replaced
        session.doubleClickItem(318, 0);
        session.press(338);
        session.press(330);
        session.press(334);
        session.press(329);
        EXPECT_EQ(session.dialog().getDlgItem(322)->itemText(0), "ABS(?)");
        EXPECT_EQ(session.dialog().getDlgItem(322)->count(), 88);
        session.setEditSelection(315, 0, 0);
        session.press(298); // the L goes
        session.press(298);
        session.press(298);
        session.doubleClickItem(322, 40); // LOG(?)
    });
    EXPECT_EQ(run.decimalKey, ",");
    EXPECT_EQ(run.field, "LOG(?)(resid*1,6)");
    EXPECT_FALSE(run.closed); // the parser refused the template's question mark
}

TEST_F(ModuleDialogsTest, TransformDataRefusesABlankExpressionAndOnlyChecksWithoutATarget)
{
    platform::MessageBoxRecorder boxes;
    CTransformDataDialog blank;
    const TransformRun refused = runTransform(blank, [](platform::DialogSession& session) {
        session.setText(315, "   ");
        session.press(316);
    });
    EXPECT_FALSE(refused.closed);
    EXPECT_EQ(boxes.shownIds(), (std::vector<int>{1035, 1035}));
    EXPECT_EQ(refused.decimalKey, ".");

    boxes.clear();
    CTransformDataDialog check;
    const TransformRun accepted =
        runTransform(check, [](platform::DialogSession& session) { session.setText(315, "resid*2"); });
    EXPECT_TRUE(accepted.closed);
    EXPECT_EQ(check.expression, "resid*2");
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "resid"}));
    records::SheetValue value;
    gridell::TieFile(1);
    gridell::MySSGetData(2, 2, value);
    gridell::UntieFile();
    EXPECT_EQ(value.number, 2.0);
    EXPECT_TRUE(boxes.shown().empty());
}

// The probe's input dialog with arrow buttons on its controls 151 and 152.
class ArrowDialog : public platform::Dialog {
public:
    ArrowDialog() : platform::Dialog(moduleResources(), 2539) {}
    CBitmapPushButton current;
    CBitmapPushButton other;
    bool loadedBoth = false;
    bool loadedMissing = true;

protected:
    bool onInitDialog() override
    {
        platform::Dialog::onInitDialog();
        current.attach(*this, 151);
        other.attach(*this, 152);
        loadedBoth = current.LoadButtonBitmap("RARROWD", "RARROWF");
        loadedMissing = other.LoadButtonBitmap("RARROWU", "NOSUCHPICTURE");
        return true;
    }
};

TEST_F(ModuleDialogsTest, ArrowPicturesFollowTheSystemColours)
{
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    changed.setColor(QPalette::Dark, QColor(90, 0, 90));

    ArrowDialog dialog;
    std::uint32_t faceBefore = 0;
    std::uint32_t faceAfter = 0;
    std::uint32_t shadowAfter = 0;
    std::string shown;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        // The corner is button face in the picture, its bottom right edge the shadow.
        faceBefore = session.dialog().getDlgItem(151)->shownBitmapPixel(2, 2);
        QApplication::setPalette(changed);
        QApplication::processEvents();
        faceAfter = session.dialog().getDlgItem(151)->shownBitmapPixel(2, 2);
        shadowAfter = session.dialog().getDlgItem(152)->shownBitmapPixel(28, 28);
        shown = session.dialog().getDlgItem(152)->shownBitmap();
        session.press(platform::kIdCancel);
    };
    {
        const platform::ScopedDialogDriver scoped(driver);
        dialog.doModal();
    }
    QApplication::setPalette(original);
    EXPECT_TRUE(dialog.loadedBoth);
    EXPECT_FALSE(dialog.loadedMissing);
    EXPECT_EQ(dialog.other.names()[0], "RARROWU");
    EXPECT_EQ(dialog.other.names()[1], "");
    EXPECT_EQ(shown, "RARROWU");
    EXPECT_EQ(faceBefore, original.color(QPalette::Button).rgb());
    EXPECT_EQ(faceAfter, QColor(10, 200, 30).rgb());
    EXPECT_EQ(shadowAfter, QColor(90, 0, 90).rgb());
}

} // namespace
} // namespace modframework
