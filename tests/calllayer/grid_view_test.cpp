/*
 * Drives the grid through three layers: GridControl holds the texts, locks, selection and active
 * cell, GridTableModel offers them to Qt, and GridView shows them. The grid tests change one layer
 * and read the result in another, so they hold the layers to one state. Grid cells count from 1
 * and are named column first, while model indexes count from 0 and are named row first. Tests that
 * depend on layout or focus show the view and process events before they measure. The NumberFit
 * test calls the rounding function directly, with no widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "calllayer/grid_table_model.h"
#include "calllayer/grid_view.h"
#include "calllayer/number_fit.h"

namespace {

using namespace tobrin;

QString shown(const GridTableModel& model, int column, int row)
{
    return model.data(model.index(row - 1, column - 1)).toString();
}

TEST(GridView, FullSheetFillsAndScrollsWithoutAWidgetPerCell)
{
    GridControl grid;
    grid.setMaxColumns(256);
    grid.setMaxRows(32767);
    // Row r holds r % 1000, so the last row, 32767, holds the "767" that is read back after
    // scrolling.
    for (int c = 1; c <= 256; ++c)
        for (int r = 1; r <= 32767; ++r)
            grid.setCellText(c, r, std::to_string(r % 1000));
    GridView view(grid);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.model()->rowCount(), 32767);
    ASSERT_EQ(view.model()->columnCount(), 256);

    // The position is read from the grid, so the view has to report what it shows. With row 32767
    // at the bottom, a top row above 32700 means that at most 67 rows are visible.
    grid.showCell(256, 32767, kShowAtBottom);
    QApplication::processEvents();
    EXPECT_EQ(grid.bottomRightCell(), (CellRef{256, 32767}));
    EXPECT_GT(grid.topLeftCell().row, 32700);
    EXPECT_EQ(shown(*view.gridModel(), 256, 32767), "767");

    grid.showCell(1, 1, kShowAtTop);
    QApplication::processEvents();
    EXPECT_EQ(grid.topLeftCell(), (CellRef{1, 1}));
    // Headers, scroll bars and the viewport, not one widget per cell.
    EXPECT_LT(view.findChildren<QWidget*>().size(), 40);
}

TEST(GridView, RowNumbersTakeTheWidthTheToolkitWouldGiveThem)
{
    // These counts have one to five digits. The expected size comes from a plain QTableView with
    // the same font and model, so no pixel number depends on the platform's fonts.
    for (const int rows : {1, 9, 99, 150, 1000, 32767}) {
        for (const int points : {8, 13}) {
            GridControl grid;
            grid.setMaxColumns(3);
            grid.setMaxRows(rows);
            GridView view(grid);
            QFont font = view.font();
            font.setPointSize(points);
            view.setFont(font);
            QTableView plain;
            plain.setFont(font);
            plain.setModel(view.model());
            EXPECT_EQ(view.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint()) << rows << " rows";
            // QTableView switches both on for the headers it creates itself, but a header put in
            // their place starts with them off.
            EXPECT_TRUE(view.verticalHeader()->sectionsClickable());
            EXPECT_TRUE(view.verticalHeader()->highlightSections());
        }
    }
}

// A column so many characters wide shows a text of that many characters whole, digits and all
// (a date, a whole number): the style would cut a longer text short with dots.
TEST(GridView, AColumnHoldsAsManyCharactersAsItIsWide)
{
    struct Case {
        double width;
        std::string text;
    };
    // Each width equals the length of its text, which leaves no character to spare, except the
    // last: 20 for 19 characters.
    const Case cases[] = {{10, "1949-01-01"}, {8, "12345678"}, {13, "-1234567.8901"}, {4, "0000"}, {20, "2024-12-31 23:59:59"}};
    for (const int points : {8, 10, 13}) {
        GridControl grid;
        grid.setMaxColumns(static_cast<int>(std::size(cases)));
        grid.setMaxRows(1);
        GridView view(grid);
        QFont font = view.font();
        font.setPointSize(points);
        view.setFont(font);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            grid.setColumnWidth(static_cast<int>(k) + 1, cases[k].width);
            grid.setCellText(static_cast<int>(k) + 1, 1, cases[k].text);
        }
        view.show();
        QApplication::processEvents();
        // A cell without a font of its own is drawn in the view's font, so the measurement has to
        // make the same choice.
        const QVariant cellFont = view.gridModel()->data(view.model()->index(0, 0), Qt::FontRole);
        const QFont shownFont = cellFont.isValid() ? cellFont.value<QFont>() : view.font();
        // Qt's common style insets an item's text by this much on each side, which is why the room
        // below loses it twice.
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const int column = static_cast<int>(k);
            // The room the style lays the text out in, as the view measures it.
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.font = shownFont;
            option.features |= QStyleOptionViewItem::HasDisplay;
            option.text = QString::fromStdString(cases[k].text);
            // A visible grid line takes one pixel of the column's width away from the cell.
            option.rect = QRect(0, 0, view.columnWidth(column) - (view.showGrid() ? 1 : 0), view.rowHeight(0));
            const int room =
                view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).width() - 2 * margin;
            EXPECT_LE(QFontMetricsF(shownFont).horizontalAdvance(option.text), room)
                << cases[k].text << " in " << cases[k].width << " characters at " << points << " points";
        }
    }
}

TEST(GridView, ModelFollowsEveryChangeOfTheGrid)
{
    GridControl grid;
    grid.setMaxColumns(3);
    grid.setMaxRows(5);
    GridTableModel model(&grid);
    std::vector<int> changedRows;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& topLeft, const QModelIndex&) { changedRows.push_back(topLeft.row()); });
    // The grid keeps one byte per character, here 0xE9, and the model hands Qt the Unicode letter.
    // Grid row 4 is reported as model row 3.
    grid.setCellText(2, 4, "Caf\xE9");
    EXPECT_EQ(shown(model, 2, 4), QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(changedRows, std::vector<int>{3});

    // With repainting off the text is stored without a signal. Switching it on again sends one
    // signal to catch up, so the count goes from 1 to 2.
    grid.setSetting(kSettingRepaint, 0);
    grid.setCellText(1, 1, "quiet");
    EXPECT_EQ(changedRows.size(), 1u);
    grid.setSetting(kSettingRepaint, 1);
    EXPECT_EQ(changedRows.size(), 2u);

    // Both insertions go in front of the first row and column, so the text at column 2, row 4
    // moves to column 3, row 5.
    grid.insertRow(1);
    grid.insertColumn(1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(shown(model, 3, 5), QString::fromUtf8("Caf\u00e9"));
    grid.setCellText(3, kHeaderRow, "Name");
    // A text in the header row replaces the column's number. Model section 2 is grid column 3 and
    // shows "Name"; section 1 has no text and shows 2.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toInt(), 2);
}

TEST(GridView, UserInputIsCheckedBeforeItReachesTheGrid)
{
    GridControl grid;
    grid.setMaxColumns(2);
    grid.setMaxRows(3);
    grid.setCellType(2, {CellKind::Integer, 0, 0, 0.0, 100.0});
    grid.setLocked(1, 3, true);
    GridTableModel model(&grid);
    // The euro sign fits the single-byte text as 0x80, whereas the Chinese character below has no
    // byte there and the write is refused.
    EXPECT_TRUE(model.setData(model.index(0, 0), QString::fromUtf8("\u20ac 5")));
    EXPECT_EQ(grid.cellText(1, 1), "\x80 5");
    EXPECT_FALSE(model.setData(model.index(1, 0), QString::fromUtf8("\u4e2d")));
    EXPECT_FALSE(model.setData(model.index(2, 0), "locked"));
    EXPECT_FALSE(model.flags(model.index(2, 0)).testFlag(Qt::ItemIsEditable));
    // Column 2 takes integers with the limits given above, so 500 is refused and the cell stays
    // empty.
    EXPECT_FALSE(model.setData(model.index(0, 1), "500"));
    EXPECT_EQ(grid.cellText(1, 2), "");
}

TEST(GridView, EditingTellsTheOwnerInOrder)
{
    GridControl grid;
    grid.setMaxColumns(2);
    grid.setMaxRows(3);
    grid.setCellType(1, {CellKind::Edit, 0, 4});
    std::vector<int> notifications;
    grid.setNotificationHandler([&](int code) { notifications.push_back(code); });
    GridView view(grid);
    QAbstractItemDelegate* delegate = view.itemDelegate();
    const QModelIndex cell = view.model()->index(0, 0);
    // The delegate is called by hand in the order Qt uses: create the editor, write its text to
    // the model, destroy it. The notifications must follow the same order, with the end last.
    QWidget* editor = delegate->createEditor(view.viewport(), QStyleOptionViewItem(), cell);
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxLength(), 4);
    line->setText("12");
    delegate->setModelData(editor, view.model(), cell);
    delegate->destroyEditor(editor, cell);
    EXPECT_EQ(notifications, (std::vector<int>{kNotifyEditRequested, kNotifyEditStarted, kNotifyTextChanged,
                                               kNotifyEditEnded}));
    EXPECT_EQ(grid.cellText(1, 1), "12");

    grid.setLocked(1, 2, true);
    notifications.clear();
    // Locked cells still announce the request, so the owner hears of the attempt, but a null
    // editor means that no start or end follows.
    EXPECT_EQ(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), view.model()->index(1, 0)), nullptr);
    EXPECT_EQ(notifications, std::vector<int>{kNotifyEditRequested});
}

TEST(GridView, SelectionAndActiveCellStayInStepBothWays)
{
    GridControl grid;
    grid.setMaxColumns(4);
    grid.setMaxRows(10);
    GridView view(grid);
    // The block runs from column 2, row 3 to column 3, row 5. Index (4, 2) is its last cell and
    // index (5, 2) lies just below it.
    grid.setSelection({2, 3}, {3, 5});
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(4, 2)));
    EXPECT_FALSE(view.selectionModel()->isSelected(view.model()->index(5, 2)));

    view.selectionModel()->clearSelection();
    EXPECT_EQ(grid.selection(), CellBlock{});
    view.selectColumn(1);
    // A whole column is stored with kAll for both rows, not as rows 1 to 10.
    EXPECT_EQ(grid.selection(), (CellBlock{2, kAll, 2, kAll}));
    view.setCurrentIndex(view.model()->index(6, 3));
    EXPECT_EQ(grid.activeCell(), (CellRef{4, 7}));
}

// Enter as a user presses it: typing "7" and Enter writes the cell and goes down a row, so the
// next number goes into the next row instead of over the one just typed; Enter on a cell that is
// not being edited goes down too, and the last row stays where it is.
TEST(GridView, EnterTakesTheTextAndMovesToTheNextRow)
{
    GridControl grid;
    grid.setMaxColumns(2);
    grid.setMaxRows(3);
    GridView view(grid);
    view.resize(300, 200);
    view.show();
    view.setFocus();
    QApplication::processEvents();
    view.setCurrentIndex(view.model()->index(0, 1));
    const auto press = [&](QWidget* target, Qt::Key key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QApplication::processEvents();
    };
    // The key code stays Key_7 in both rounds, because the line edit inserts the event's text. The
    // second round starts from the cell Enter moved to; had Enter stayed put, "8" would overwrite
    // "7".
    for (const char* typed : {"7", "8"}) {
        press(&view, Qt::Key_7, QString::fromLatin1(typed));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << typed;
        press(editor, Qt::Key_Return);
    }
    EXPECT_EQ(grid.cellText(2, 1), "7");
    EXPECT_EQ(grid.cellText(2, 2), "8");
    EXPECT_EQ(grid.activeCell(), (CellRef{2, 3}));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move down.
    press(&view, Qt::Key_Enter);
    EXPECT_EQ(grid.activeCell(), (CellRef{2, 3})) << "no row below the last";
    view.setCurrentIndex(view.model()->index(0, 0));
    press(&view, Qt::Key_Return);
    EXPECT_EQ(grid.activeCell(), (CellRef{1, 2}));
}

// A width of one unit per character, so that the room is a count of characters.
int characters(std::string_view text)
{
    return static_cast<int>(text.size());
}

TEST(NumberFit, ANumberTooWideIsRoundedToTheRoomAndOtherTextStays)
{
    struct Case {
        const char* text;
        char decimal;
        int room;
        const char* shown;
    };
    // Decimals are dropped first: 3.7826... in 7 gives 3.78261, and 3.50001 in 4 gives 3.5 because
    // trailing zeros go. When the whole part does not fit, or no digit would be left, an exponent
    // is used: 123456789012.5 in 8 gives 1.235E11. 98765 in 3 rounds up to 1E5, and in 2 not even
    // that fits, so the room is filled with "#". Text that is no number stays whole, however long.
    const Case cases[] = {
        {"3.7826086956521738", '.', 7, "3.78261"},
        {"3.7826086956521738", '.', 18, "3.7826086956521738"},
        {"3,7826086956521738", ',', 4, "3,78"},
        {"-2.5", '.', 2, "-2"}, // an exact half goes to the even digit
        {"3.50001", '.', 4, "3.5"},
        {"123456789012.5", '.', 8, "1.235E11"},
        {"0.000123456", '.', 6, "0.0001"},
        {"0.000123456", '.', 4, "1E-4"},
        {"98765", '.', 3, "1E5"},
        {"98765", '.', 2, "##"},
        {"Lincoln Continental", '.', 7, "Lincoln Continental"},
        {"1/2/95", '.', 3, "1/2/95"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedNumberText(c.text, c.decimal, c.room, characters), c.shown) << c.text << " in " << c.room;
}

TEST(GridView, ACellOfANumberColumnShowsItsNumberRoundedToTheCellButKeepsIt)
{
    GridControl grid;
    grid.setMaxColumns(2);
    grid.setMaxRows(2);
    // Column 2 holds the same text but is not a column of numbers, so it serves as the comparison.
    grid.setNumberColumnQuery([](int column) { return column == 1; });
    const std::string full = "3.7826086956521738";
    grid.setCellText(1, 1, full);
    grid.setCellText(2, 1, full);
    GridView view(grid);
    view.show();
    QApplication::processEvents();
    const QVariant cellFont = view.gridModel()->data(view.model()->index(0, 0), Qt::FontRole);
    const QFont font = cellFont.isValid() ? cellFont.value<QFont>() : view.font();
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // From narrow to wide the cell shows more and more digits of the value, each rounded and each
    // within the room the toolkit lays the text out in (else it would cut it short with dots).
    std::vector<std::string> shownTexts;
    for (int width = 10; width <= 300; ++width) {
        view.setColumnWidth(0, width);
        view.setColumnWidth(1, width);
        const std::string text = view.shownCellText(1, 1);
        // Only changes are kept, so the list holds the successive forms of the number.
        if (shownTexts.empty() || shownTexts.back() != text)
            shownTexts.push_back(text);
        QTextLayout layout(QString::fromStdString(text), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        EXPECT_LE(layout.lineAt(0).naturalTextWidth(), view.columnWidth(0) - (view.showGrid() ? 1 : 0) - 2 * margin)
            << text << " at " << width;
        EXPECT_EQ(view.shownCellText(2, 1), full) << "not a column of numbers";
    }
    EXPECT_NE(std::find(shownTexts.begin(), shownTexts.end(), "3.78261"), shownTexts.end());
    EXPECT_EQ(shownTexts.back(), full);
    // Each form must be strictly longer than the one before, so widening never loses a digit or
    // swaps one form for another of equal length.
    for (std::size_t k = 1; k < shownTexts.size(); ++k)
        EXPECT_LT(shownTexts[k - 1].size(), shownTexts[k].size()) << shownTexts[k - 1] << " " << shownTexts[k];
    // Rounding belongs to the display alone; the grid and the model still give the full text.
    EXPECT_EQ(grid.cellText(1, 1), full);
    EXPECT_EQ(shown(*view.gridModel(), 1, 1).toStdString(), full);
}

}  // namespace
