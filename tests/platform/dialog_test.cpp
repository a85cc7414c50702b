/*
 * Runs dialogs made from resource scripts through their real modal loop and checks what a user
 * would see and what the program gets back. Since doModal blocks, the actions are set up
 * beforehand: mostly a driver whose function receives a session for the open dialog, at times a
 * zero timer that fires inside the loop. Prompts are caught by a recorder and checked by their
 * ids. A drive function has to close the dialog by OK or Cancel, or the driver's timeout ends it.
 * The decimal separator is a shared setting, which the fixture clears after each of its tests.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/exceptions.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "tests/platform/dialog_showcase.h"
#include "tests/support/test_support.h"

namespace {

using orvan::test::ShowcaseDialog;

class DialogTest : public ::testing::Test {
protected:
    // dir_ must be declared before module_: members are built in declaration order, and the module
    // is read from a folder that this initialiser writes into dir_.
    DialogTest()
        : module_(platform::parseResourceModule("DLGTEST", orvan::test::writeShowcaseModule(dir_.path()).string()))
    {
    }
    // Runs also when a fatal assertion leaves a test early, so a comma set as the decimal
    // separator does not reach the next test.
    ~DialogTest() override { platform::winIni().remove("Intl", "sDecimal"); }

    orvan::test::TempDir dir_;
    platform::ResourceModule module_;
};

// Adds a timeout handler that fails the test, so a dialog left open by mistake shows up as a
// failure. The function is kept until the dialog runs and often holds the test's locals by
// reference, so the driver is to be installed after those locals are declared and to go out of
// scope before them.
platform::DialogDriver driver(std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver result;
    result.drive = std::move(drive);
    result.onTimeout = [](const std::string& message) { ADD_FAILURE() << message; };
    return result;
}

TEST_F(DialogTest, DriverSetsEveryKindOfControlAndTheValuesComeBack)
{
    ShowcaseDialog dialog(module_);
    dialog.name = "pre-filled";
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        EXPECT_EQ(session.templateId(), 500);
        EXPECT_EQ(session.text(141), "pre-filled");
        EXPECT_EQ(session.text(142), "2.5");
        EXPECT_EQ(session.check(115), 1);
        EXPECT_EQ(session.check(176), 1) << "direction 0 checks the first button of its group";
        EXPECT_EQ(session.check(179), 1);
        auto* list = session.dialog().getDlgItem(114);
        // A fatal assertion leaves only this function, not the test: the dialog would stay open
        // until the timeout.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(
            (std::vector<std::string>{list->itemText(0), list->itemText(1), list->itemText(2), list->itemText(3)}),
            (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}))
            << "a sorted list box ignores case";
        EXPECT_EQ(session.focusedControl(), 114) << "the first tab stop has the focus";

        session.selectItem(114, "Alpha");
        // press tells whether the dialog closed, so a button that only does some work gives false.
        EXPECT_FALSE(session.press(119));
        EXPECT_EQ(session.text(141), "Alpha") << "the arrow button's handler ran";
        session.setText(141, "Weight");
        session.setText(142, "12.5");
        session.setText(143, "7");
        session.setText(144, "line one\r\nline two");
        EXPECT_FALSE(session.press(115));
        EXPECT_EQ(session.check(115), 0) << "the Sort box toggled by its own handler";
        session.chooseRadio(177);
        session.chooseRadio(178);
        EXPECT_EQ(session.check(176), 0);
        EXPECT_EQ(session.check(177), 1) << "the second radio group leaves the first alone";
        EXPECT_FALSE(session.press(109));
        session.selectItem(150, "Weibull");
        session.selectItem(114, "gamma");
        session.selectItems(151, {1, 3});
        session.setSliderPos(160, 30);
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(dialog.name, "Weight");
    EXPECT_DOUBLE_EQ(dialog.level, 12.5);
    EXPECT_EQ(dialog.count, 7);
    EXPECT_EQ(dialog.notes, "line one\r\nline two");
    EXPECT_EQ(dialog.sort, 0);
    // A radio group comes back as the place of its checked button, counted from 0: 177 is the
    // second of its group, so direction is 1.
    EXPECT_EQ(dialog.direction, 1);
    EXPECT_EQ(dialog.limits, 0);
    EXPECT_EQ(dialog.meanMarker, 1);
    EXPECT_EQ(dialog.kind, 2);
    EXPECT_EQ(dialog.column, 3);
    EXPECT_EQ(dialog.items, (std::vector<int>{1, 3}));
    EXPECT_EQ(dialog.speed, 30);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.getDlgItem(141), nullptr) << "controls live only while the dialog is open";
}

// OK on a number field left as it was filled must not change the value by the digits the
// field could not show; a field the user typed into takes what was typed.
TEST_F(DialogTest, AnUntouchedNumberFieldKeepsItsValueExactly)
{
    for (const char* decimal : {".", ","}) {
        platform::winIni().writeString("Intl", "sDecimal", decimal);
        for (const bool typed : {false, true}) {
            ShowcaseDialog dialog(module_);
            dialog.level = 95.00000000000001; // the field shows "95"
            platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
                if (typed)
                    session.setText(142, std::string("9") + decimal + "5");
                EXPECT_TRUE(session.press(platform::kIdOk));
            }));
            ASSERT_EQ(dialog.doModal(), platform::kIdOk);
            // EXPECT_EQ rather than EXPECT_DOUBLE_EQ: the latter allows four units in the last
            // place and would take 95 for this value, which is the next double above it.
            if (typed)
                EXPECT_EQ(dialog.level, 9.5) << decimal;
            else
                EXPECT_EQ(dialog.level, 95.00000000000001) << decimal;
        }
    }
    platform::winIni().writeString("Intl", "sDecimal", ".");
}

// Each row types one entry into one field and presses OK. A refused entry must show its prompt,
// leave the dialog open and put the focus back; an accepted one closes the dialog without a
// prompt.
TEST_F(DialogTest, RefusedEntriesShowTheirPromptAndKeepTheDialogOpen)
{
    struct Case {
        const char* decimal;
        int field;
        const char* typed;
        int message;       // 0: accepted
        const char* shown; // the prompt as shown
        double level;
    };
    // 1e999 is too large for a double and counts as no number, while 1e-400 is too small and fails
    // the range instead. With a comma as separator a point is still read, and the prompt writes
    // its limits with the comma, as in 0,5. The last text is 21 characters long, one over the
    // limit.
    const Case cases[] = {
        {".", 142, "abc", 961, "Please enter a number.", 0},
        {".", 142, "", 961, "Please enter a number.", 0},
        {".", 142, "1e999", 961, "Please enter a number.", 0},
        {".", 142, "1e-400", 962, "Please enter a number between 0.5 and 100.", 0}, // read as 0
        {",", 142, "2,5", 0, nullptr, 2.5},
        {",", 142, " 2.5 ", 0, nullptr, 2.5},
        {",", 142, "2,5x", 961, "Please enter a number.", 0},
        {",", 142, "0,25", 962, "Please enter a number between 0,5 and 100.", 0},
        {".", 142, "150", 962, "Please enter a number between 0.5 and 100.", 0},
        {".", 143, "12abc", 963, "Please enter an integer.", 0},
        {".", 143, "11", 964, "Please enter an integer between 1 and 10.", 0},
        {".", 141, "twenty-one characters", 965, "Please enter no more than 20 characters.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with decimal " + c.decimal);
        platform::winIni().writeString("Intl", "sDecimal", c.decimal);
        ShowcaseDialog dialog(module_);
        platform::MessageBoxRecorder recorder;
        platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
            if (c.decimal[0] == ',') {
                EXPECT_EQ(session.text(142), "2,5");
            }
            session.setText(c.field, c.typed);
            if (c.message == 0) {
                EXPECT_TRUE(session.press(platform::kIdOk));
                return;
            }
            EXPECT_FALSE(session.press(platform::kIdOk));
            EXPECT_TRUE(session.isOpen());
            EXPECT_EQ(session.lastRefusal(), c.message);
            EXPECT_EQ(session.focusedControl(), c.field) << "the focus goes back to the field";
            // The refused OK left the modal loop running; Cancel ends it.
            EXPECT_TRUE(session.press(platform::kIdCancel));
        }));
        const int result = dialog.doModal();
        if (c.message == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            EXPECT_DOUBLE_EQ(dialog.level, c.level);
            EXPECT_TRUE(recorder.shown().empty());
        } else {
            EXPECT_EQ(result, platform::kIdCancel);
            // The list is compared whole, so a second prompt would fail too; the assertion also
            // guards the [0] below.
            ASSERT_EQ(recorder.shownIds(), std::vector<int>{c.message});
            EXPECT_EQ(recorder.shown()[0].text, c.shown);
            EXPECT_EQ(recorder.shown()[0].caption, "ORNILUX Plus");
        }
    }
}

// A number is read with one sign: a "+" followed by another sign is no number (it once dropped
// the "+" and read "+-5" as -5), in a number field (142, 0.5 to 100) as in a whole-number field
// (143, 1 to 10).
TEST_F(DialogTest, ANumberTakesOneSign)
{
    struct Case {
        const char* typed;
        int message; // 0: accepted
        double value;
    };
    // A well-formed number out of range gets 962, not 961: -5 is read and then found below 0.5.
    // Blanks and tabs around the number do not matter, but a blank between sign and digits does.
    // The lower limit itself is accepted, as +.5 shows.
    const Case numbers[] = {
        {"+-5", 961, 0}, {"--5", 961, 0}, {"-+5", 961, 0},  {"++5", 961, 0},    {"+", 961, 0}, {"-", 961, 0},
        {"+ 5", 961, 0}, {"5+", 961, 0},  {"+e5", 961, 0},  {"-5", 962, 0},     {"+5", 0, 5},  {" +5\t", 0, 5},
        {"+.5", 0, 0.5}, {"1e1", 0, 10},  {"+1E+1", 0, 10}, {"+0.75", 0, 0.75},
    };
    // The whole-number field takes no exponent and no fraction: 1e1, which is 10 in the other
    // field, is refused with 963. The upper limit 10 itself is accepted.
    const Case wholes[] = {
        {"+-5", 963, 0}, {"--5", 963, 0}, {"-+5", 963, 0}, {"+", 963, 0}, {"1e1", 963, 0},
        {"+.5", 963, 0}, {"-5", 964, 0},  {"+5", 0, 5},    {" +5", 0, 5}, {"+10", 0, 10},
    };
    const auto run = [&](int field, const Case& c) {
        SCOPED_TRACE(std::string("field ") + std::to_string(field) + " \"" + c.typed + "\"");
        ShowcaseDialog dialog(module_);
        platform::MessageBoxRecorder recorder;
        platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
            session.setText(field, c.typed);
            if (c.message == 0) {
                EXPECT_TRUE(session.press(platform::kIdOk));
                return;
            }
            EXPECT_FALSE(session.press(platform::kIdOk));
            EXPECT_TRUE(session.press(platform::kIdCancel));
        }));
        const int result = dialog.doModal();
        if (c.message == 0) {
            EXPECT_EQ(result, platform::kIdOk);
            // The conditional turns count into a double; the expected values are exact in binary,
            // so plain equality holds.
            EXPECT_EQ(field == 142 ? dialog.level : dialog.count, c.value);
        } else {
            EXPECT_EQ(recorder.shownIds(), std::vector<int>{c.message});
        }
    };
    for (const Case& c : numbers)
        run(142, c);
    for (const Case& c : wholes)
        run(143, c);
}

TEST_F(DialogTest, AModuleWithoutTheSharedPromptsBorrowsTheMainProgramsOnes)
{
    // The showcase module without its prompts and title, as the data sheet's module is.
    const auto folder = orvan::test::writeShowcaseModule(dir_.path() / "bare");
    // The inner braces close the input stream before the same file is opened again for writing.
    std::string script;
    {
        std::ifstream in(folder / "main.rc", std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line.find("\"Please enter") == std::string::npos && line.find("57344") == std::string::npos)
                script += line + "\n";
    }
    std::ofstream(folder / "main.rc", std::ios::binary) << script;
    const platform::ResourceModule bare = platform::parseResourceModule("DLGTEST", folder.string());
    // Makes sure the filter removed the prompt, since otherwise the test would pass without any
    // borrowing.
    ASSERT_TRUE(bare.loadString(961).empty());

    ShowcaseDialog dialog(bare);
    platform::MessageBoxRecorder recorder;
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        session.setText(142, "abc");
        EXPECT_FALSE(session.press(platform::kIdOk));
        EXPECT_TRUE(session.press(platform::kIdCancel));
    }));
    dialog.doModal();
    ASSERT_EQ(recorder.shownIds(), std::vector<int>{961});
    EXPECT_EQ(recorder.shown()[0].text, "Please enter a number.");
    EXPECT_EQ(recorder.shown()[0].caption, platform::loadResourceModule("WEXLAR").loadString(57344));
    // Guards the comparison above, which two empty titles would satisfy.
    EXPECT_FALSE(recorder.shown()[0].caption.empty());
}

// The text -1 is a valid whole number and becomes 4294967295 in a 32-bit unsigned value, so it is
// refused by the range 1 to 10 with 964, not as a non-number with 963.
TEST_F(DialogTest, UnsignedFieldTakesANegativeNumberModuloTwoToTheThirtyTwo)
{
    class UnsignedDialog : public ShowcaseDialog {
    public:
        using ShowcaseDialog::ShowcaseDialog;
        unsigned value = 5;

    protected:
        // Replaces the showcase's whole exchange: only field 143 is transferred, so the other
        // fields cannot refuse anything.
        void doDataExchange(platform::DataExchange& dx) override
        {
            dx.integer(143, value);
            dx.validateRange(value, 1u, 10u);
        }
    };
    UnsignedDialog dialog(module_);
    platform::MessageBoxRecorder recorder;
    platform::ScopedDialogDriver installed(driver([](platform::DialogSession& session) {
        session.setText(143, "-1");
        EXPECT_FALSE(session.press(platform::kIdOk));
        session.press(platform::kIdCancel);
    }));
    dialog.doModal();
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{964});
}

// Takes the arrow button through its normal, pressed, focused and disabled states. On opening, the
// dialog loads two pictures by name, RARROWD for the normal and RARROWF for the pressed state;
// loadCaptionBitmaps then finds the pictures by the caption RARROW plus a letter for the state.
TEST_F(DialogTest, BitmapButtonShowsItsFourStates)
{
    ShowcaseDialog dialog(module_);
    platform::ScopedDialogDriver installed(driver([](platform::DialogSession& session) {
        auto* arrow = session.dialog().getDlgItem(119);
        EXPECT_EQ(arrow->widget()->size(), QSize(30, 30)) << "sized to its picture";
        EXPECT_EQ(arrow->shownBitmap(), "RARROWD");
        auto* button = static_cast<QAbstractButton*>(arrow->widget());
        // setDown changes only the look and sends no click, so the button's handler does not run.
        button->setDown(true);
        EXPECT_EQ(arrow->shownBitmap(), "RARROWF");
        button->setDown(false);
        EXPECT_TRUE(arrow->loadCaptionBitmaps());
        EXPECT_EQ(arrow->shownBitmap(), "RARROWU");
        session.focus(119);
        EXPECT_EQ(arrow->shownBitmap(), "RARROWF");
        // Takes the focus off first, so that the picture afterwards shows the disabled state
        // alone.
        session.focus(141);
        arrow->enable(false);
        EXPECT_EQ(arrow->shownBitmap(), "RARROWX");
        // A failed load also drops the pictures loaded before, which leaves the name empty.
        EXPECT_FALSE(arrow->loadBitmaps("NOSUCHPICTURE"));
        EXPECT_EQ(arrow->shownBitmap(), "");
        session.press(platform::kIdCancel);
    }));
    EXPECT_EQ(dialog.doModal(), platform::kIdCancel);
}

TEST_F(DialogTest, HelpRecordsTheContextAndSaysHelpIsNotAvailable)
{
    ShowcaseDialog dialog(module_);
    platform::MessageBoxRecorder recorder;
    platform::ScopedDialogDriver installed(driver([](platform::DialogSession& session) {
        EXPECT_FALSE(session.press(57670));
        session.press(platform::kIdCancel);
    }));
    dialog.doModal();
    EXPECT_EQ(platform::lastHelpContext(), orvan::test::kShowcaseHelpContext);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1003});
}

// Builds its driver by hand instead of using the helper above, so that the timeout's message goes
// into a string and does not fail the test. The timeout ends the dialog with the same result as
// Cancel.
TEST_F(DialogTest, ADriverThatPressesNothingEndsByItsTimeoutWithAMessage)
{
    ShowcaseDialog dialog(module_);
    std::string reported;
    platform::DialogDriver idle;
    idle.drive = [](platform::DialogSession& session) { session.setText(141, "typed"); };
    idle.timeout = std::chrono::milliseconds(100);
    idle.onTimeout = [&](const std::string& message) { reported = message; };
    platform::ScopedDialogDriver installed(idle);
    EXPECT_EQ(dialog.doModal(), platform::kIdCancel);
    EXPECT_NE(reported.find("dialog 500 (\"Every Control\") was still open"), std::string::npos) << reported;
    EXPECT_EQ(dialog.name, "") << "a cancelled dialog reads nothing back";
}

TEST_F(DialogTest, ATimeoutFailsTheTestWhenTheDriverDoesNotHearOfItItself)
{
    ShowcaseDialog dialog(module_);
    platform::DialogDriver idle;
    idle.drive = [](platform::DialogSession&) {};
    idle.timeout = std::chrono::milliseconds(50);
    platform::ScopedDialogDriver installed(idle);
    // onTimeout is left unset, so the timeout itself raises a test failure. The macro from
    // gtest-spi catches it and asks for exactly one non-fatal failure with this text; the inner
    // EXPECT_EQ has to hold, or there would be two.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialog.doModal(), platform::kIdCancel),
                            "dialog 500 (\"Every Control\") was still open");
}

// The template's numbers are dialog units: field 141 stands at 110, 17 and is 100 wide, and the
// dialog is 290 wide. Each number is multiplied by the factor of its axis and rounded by itself.
TEST_F(DialogTest, DialogUnitsFollowTheDialogFont)
{
    const auto units = platform::dialogUnits();
    EXPECT_GT(units.x, 1.0);
    EXPECT_GT(units.y, 1.0);
    ShowcaseDialog dialog(module_);
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        QWidget* name = session.dialog().getDlgItem(141)->widget();
        EXPECT_EQ(name->x(), std::lround(110 * units.x));
        EXPECT_EQ(name->y(), std::lround(17 * units.y));
        EXPECT_EQ(name->width(), std::lround(100 * units.x));
        EXPECT_EQ(name->window()->width(), std::lround(290 * units.x));
        session.press(platform::kIdCancel);
    }));
    dialog.doModal();
}

// The filter comes as pairs of description and patterns between bars, ended by two bars. Qt wants
// the patterns in parentheses with blanks between them, and ;; between filters. The pattern *.*
// turns into *, and a description without parentheses, such as "Text", gets its patterns added.
TEST(FileDialog, FiltersAreGivenAsTheToolkitReadsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Data Files (*.kd3;*.kd;*.kdx)|*.kd3;*.kd;*.kdx|All Files (*.*)|*.*||",
         "Data Files (*.kd3 *.kd *.kdx);;All Files (*)"},
        {"Casebooks (*.vxp)|*.vxp||", "Casebooks (*.vxp)"},
        {"Text|*.txt;*.csv||", "Text (*.txt *.csv)"},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(platform::qtFileFilter(filter), expected) << filter;
}

// The real dialog, answered from a timer as a user would: a save dialog takes a file that does
// not exist yet, adds the extension, and asks before it replaces a file.
TEST(FileDialog, ASaveDialogTakesANewFileAndAsksBeforeReplacingOne)
{
    orvan::test::TempDir folder;
    std::ofstream(folder.path() / "old.pdf") << "%PDF";
    platform::FileDialogRequest request;
    request.save = true;
    request.filter = "PDF files (*.pdf)|*.pdf||";
    request.defaultExtension = "pdf";
    request.initialFolder = folder.path().string();
    // Has to be called before askFileName, which blocks: the timer fires once the file dialog runs
    // its own loop. The name is captured by value because the timer runs after this function has
    // returned; the flag behind asked must still exist then.
    const auto answer = [](const QString& name, bool* asked) {
        QTimer::singleShot(0, [name, asked] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            dialog->selectFile(name);
            // A question about replacing comes up from within accept.
            QTimer::singleShot(0, [asked] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *asked = box->text().contains(QStringLiteral("old.pdf"));
                    box->button(QMessageBox::Yes)->click();
                }
            });
            // accept is protected in QFileDialog, so it is called by name. The direct connection
            // runs it inside this call, and a question it opens has a loop of its own, where the
            // timer queued above presses Yes. Queued after this line, that timer would come too
            // late.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
    };
    bool asked = false;
    answer(QStringLiteral("new"), &asked);
    EXPECT_EQ(platform::askFileName(request), (folder.path() / "new.pdf").string());
    EXPECT_FALSE(asked);
    // The extension is added before the file is looked for: the bare name "old" has to find
    // old.pdf.
    answer(QStringLiteral("old"), &asked);
    EXPECT_EQ(platform::askFileName(request), (folder.path() / "old.pdf").string());
    EXPECT_TRUE(asked);
}

// A dialog that gives the focus to a control of its choice on opening (an input dialog its first
// field) has it there when its window comes up, not on the first tab stop.
TEST_F(DialogTest, TheControlGivenTheFocusHasItWhenTheWindowComesUp)
{
    struct NameFirst : orvan::test::ShowcaseDialog {
        using ShowcaseDialog::ShowcaseDialog;
        // Sets the focus after the showcase has filled its controls, and returns false to say that
        // the focus is already placed, so that the first tab stop does not take it.
        bool onInitDialog() override
        {
            ShowcaseDialog::onInitDialog();
            gotoDlgCtrl(141);
            return false;
        }
    } dialog(module_);
    const platform::ScopedDialogDriver none{platform::DialogDriver{}};
    QWidget* focused = nullptr;
    QWidget* name = nullptr;
    QTimer::singleShot(0, [&] {
        // Asks the window for its focus child, which Qt keeps even when the desktop has not
        // activated the window.
        if (QWidget* window = QApplication::activeModalWidget())
            focused = window->focusWidget();
        name = dialog.getDlgItem(141)->widget();
        dialog.endDialog(platform::kIdCancel);
    });
    dialog.doModal();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(focused, name);
}

// A label whose text the program changes keeps showing it whole where the dialog has room: wider
// as far as the next control in its row, else in more lines as far as the next control under it;
// with no room either way it keeps its box.
TEST_F(DialogTest, ALabelGivenALongerTextTakesTheFreeRoomBesideOrUnderIt)
{
    ShowcaseDialog dialog(module_);
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        const auto box = [&](int id) { return session.dialog().getDlgItem(id)->widget()->geometry(); };
        platform::DialogItem& name = *session.dialog().getDlgItem(306);
        const QRect nameBox = box(306);
        // Label 306 starts at 110 and is 60 wide, with nothing else in its row before the OK
        // button at 225.
        name.setText("A name much longer than its label");
        EXPECT_TRUE(name.textShownWhole());
        EXPECT_EQ(box(306).height(), nameBox.height()) << "one line, wider";
        EXPECT_GT(box(306).width(), nameBox.width());
        EXPECT_LT(box(306).right(), box(platform::kIdOk).left()) << "short of the button in its row";

        platform::DialogItem& level = *session.dialog().getDlgItem(307);
        const QRect levelBox = box(307);
        // The label of field 143 begins at 165 in the same row, and field 142 begins at 43, just 2
        // units under this label's lower edge at 41.
        level.setText("A level caption far too long for the row it stands in, with a field under it");
        EXPECT_FALSE(level.textShownWhole());
        EXPECT_EQ(box(307), levelBox) << "the next label beside it and the field under it leave no room";

        platform::DialogItem& note = *session.dialog().getDlgItem(308);
        const QRect noteBox = box(308);
        // No control stands under label 308 in its column, so the text can grow downwards; to the
        // right only 7 of the dialog's 290 units are left.
        note.setText("A note of several words, far longer than the column of buttons is wide");
        EXPECT_TRUE(note.textShownWhole());
        EXPECT_GT(box(308).height(), noteBox.height()) << "in more lines";
        EXPECT_LE(box(308).right(), session.dialog().getDlgItem(platform::kIdOk)->widget()->parentWidget()->width());
        session.press(platform::kIdCancel);
    }));
    dialog.doModal();
}

// A radio group whose buttons each have a field beside them: the fields between the buttons take
// no place in the group, which runs to the next control that starts one.
TEST(DialogRadioGroup, FieldsBetweenTheButtonsLeaveTheGroupWhole)
{
    const orvan::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "RADIOS");
    // WS_GROUP stands on 176, on 178 and on OK, so the first group runs from 176 up to 178 and
    // takes in the edit fields 116 and 122 as well.
    std::ofstream(dir.path() / "RADIOS" / "main.rc", std::ios::binary) << R"(600 DIALOGEX 0, 0, 200, 100
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Choices"
FONT 8, "MS Sans Serif"
BEGIN
    GROUPBOX        "Data", -1, 7, 3, 120, 60
    AUTORADIOBUTTON "&Observations:", 176, 12, 11, 100, 10, WS_GROUP | WS_TABSTOP
    EDITTEXT        116, 12, 23, 100, 12, ES_AUTOHSCROLL
    AUTORADIOBUTTON "&Counts:", 177, 12, 37, 100, 10
    EDITTEXT        122, 12, 49, 100, 12, ES_AUTOHSCROLL
    AUTORADIOBUTTON "&Lines", 178, 12, 70, 100, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "&Points", 179, 12, 82, 100, 10
    DEFPUSHBUTTON   "OK", IDOK, 140, 7, 50, 14, WS_GROUP
    PUSHBUTTON      "Cancel", IDCANCEL, 140, 25, 50, 14
END
)";
    const platform::ResourceModule module = platform::parseResourceModule("RADIOS", (dir.path() / "RADIOS").string());
    class Choices : public platform::Dialog {
    public:
        explicit Choices(const platform::ResourceModule& m) : Dialog(m, 600) {}
        int data = 1;
        int style = 0;

    protected:
        void doDataExchange(platform::DataExchange& dx) override
        {
            // A group is named by its first button, and its value counts buttons alone: 177 is 1
            // although field 116 comes in between.
            dx.radio(176, data);
            dx.radio(178, style);
        }
    } dialog(module);
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        EXPECT_EQ(session.check(176), 0);
        EXPECT_EQ(session.check(177), 1) << "the second button of a group with a field between";
        EXPECT_EQ(session.check(178), 1);
        session.chooseRadio(176);
        session.chooseRadio(179);
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    ASSERT_EQ(dialog.doModal(), platform::kIdOk);
    EXPECT_EQ(dialog.data, 0);
    EXPECT_EQ(dialog.style, 1);
}

// A button whose work throws is a user's action that failed: the reporter hears of it, the dialog
// stays open for the user to go on, and OK still closes it.
TEST(DialogUserAction, AButtonThatThrowsIsReportedAndTheDialogStaysOpen)
{
    const orvan::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "THROWS");
    std::ofstream(dir.path() / "THROWS" / "main.rc", std::ios::binary) << R"(600 DIALOGEX 0, 0, 200, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Compute"
FONT 8, "MS Sans Serif"
BEGIN
    PUSHBUTTON      "&Compute", 119, 12, 11, 60, 14
    DEFPUSHBUTTON   "OK", IDOK, 140, 7, 50, 14, WS_GROUP
    PUSHBUTTON      "Cancel", IDCANCEL, 140, 25, 50, 14
END
)";
    const platform::ResourceModule module = platform::parseResourceModule("THROWS", (dir.path() / "THROWS").string());
    class Compute : public platform::Dialog {
    public:
        explicit Compute(const platform::ResourceModule& m) : Dialog(m, 600) {}

    protected:
        // The exception leaves the handler of a click, so the dialog code has to catch it before
        // it reaches Qt's event loop, which is not made to pass exceptions through.
        void onCommand(int id, platform::Notification code) override
        {
            if (id == 119 && code == platform::Notification::Clicked)
                throw platform::UserError("logarithm of a number not above zero");
        }
    } dialog(module);
    std::vector<int> reported;
    // The reporter is kept outside the test and writes into a local vector, so it must be taken
    // out again below before that vector goes.
    platform::setUserActionReporter([&](std::exception_ptr error) { reported.push_back(platform::messageIdFor(error)); });
    platform::ScopedDialogDriver installed(driver([&](platform::DialogSession& session) {
        session.press(119);
        EXPECT_TRUE(session.isOpen());
        EXPECT_TRUE(session.press(platform::kIdOk));
    }));
    EXPECT_EQ(dialog.doModal(), platform::kIdOk);
    platform::setUserActionReporter(nullptr);
    EXPECT_EQ(reported, std::vector<int>{platform::kOtherErrorMessage});
}

TEST_F(DialogTest, AMissingTemplateIsAResourceError)
{
    // The template is looked up in the constructor, so the error comes without any doModal; the
    // braces let the macro hold a declaration.
    EXPECT_THROW({ platform::Dialog missing(module_, 999); }, platform::ResourceError);
}

} // namespace
