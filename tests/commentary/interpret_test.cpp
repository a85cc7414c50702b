// Interpret's routing and delivery, and the library's binding to the program: the Commentator
// window, its font, the page width and the end of an analysis.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "commentary/commentator_host.h"
#include "commentary/library_state.h"
#include "commentary/notarin.h"
#include "commentary/one_variable_text.h"
#include "commentary/routing.h"
#include "commentary/word_wrap.h"
#include "platform/canvas_recording.h"
#include "platform/install_paths.h"
#include "platform/plugin_library.h"
#include "platform/resource_module.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "tests/commentary/commentary_fixture.h"
#include "tests/support/test_support.h"

namespace commentary_test {
namespace {

const std::string kHeading = "\r\n\r\nThe Commentator\r\n---------------\r\n";
constexpr int kBufferSize = int(records::kTextBufferSize);

// The Commentator window as the library drives it: every call in order.
struct FakeWindow : notarin::CommentatorFrame, notarin::CommentatorView, notarin::CommentatorDocument {
    void showNormal() override { calls.push_back("normal"); }
    void showMinimized() override { calls.push_back("minimized"); }
    // The rectangle is 400 wide and 300 high, which start-up halves to 200 by 150. Logging the
    // call from a const method is why the list is mutable.
    platform::Rect windowRect() const override
    {
        calls.push_back("rect");
        return {10, 20, 410, 320};
    }
    void resize(int width, int height) override
    {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    // The log notes only that a text came; the text itself is kept in shown.
    void setWindowText(const std::string& text) override
    {
        calls.push_back("text");
        shown = text;
    }
    void setTitle(const std::string& title) override { calls.push_back("title " + title); }

    mutable std::vector<std::string> calls;
    std::string shown;
};

// Binds the library to a fake application, casebook and window before each test, one window object
// serving as frame, view and document. The library is given the addresses of these members, and
// the base class restarts it in TearDown, before they are destroyed.
class InterpretTest : public CommentaryTest {
protected:
    void SetUp() override
    {
        // The restart in the base class has to come first, since it would undo a binding made
        // before it.
        CommentaryTest::SetUp();
        notarin::SetAdvApp(&application, &application, &casebook, &window, &window, &window);
        // Binding already shows the welcome, so the log is emptied to leave only the test's own
        // calls.
        window.calls.clear();
    }
    // Asks for the text in the buffer instead of the window. The initial "untouched" tells a
    // buffer that was emptied from one that was never written.
    std::string bufferText(records::CProcDoc* r, int section, int size = kBufferSize)
    {
        std::string buffer = "untouched";
        notarin::Interpret(r, section, buffer, size, 0, 0);
        return buffer;
    }

    FakeApplication application;
    records::COrvanDoc casebook;
    FakeWindow window;
    TestRecord record{1616};
};

TEST_F(InterpretTest, StartUpShowsTheWelcomeMinimisedAndHalvesTheFrame)
{
    commentary_test::FakeApplication app;
    FakeWindow fresh;
    notarin::restartLibrary();
    EXPECT_EQ(notarin::SetAdvApp(&app, &app, &casebook, &fresh, &fresh, &fresh), 1);
    // The fake starts at -1, so 0 shows that start-up set the help context.
    EXPECT_EQ(app.help, 0);
    const std::vector<std::string> expected = {"text", "minimized", "rect", "title Commentator", "resize 200x150"};
    EXPECT_EQ(fresh.calls, expected);
    const std::string welcome =
        "   " + S(7035) + "  " + S(7036) + "  " + S(7037) + "\r\n   " + S(7038) + "  " + S(7040) + "\r\n\r\n";
    EXPECT_EQ(fresh.shown, notarin::WrapText(welcome, 50));
    // The first line has 43 characters, and a blank plus "explains" would bring it to 52, past the
    // width of 50. The word therefore wraps, and 43 characters, 2 for the line end and 8 for the
    // word make the 53 compared here.
    EXPECT_EQ(fresh.shown.substr(0, 53), "   Welcome to The Commentator.  This window\r\nexplains");
    EXPECT_EQ(notarin::libraryState().applicationName, "Commentator");

    // An empty paragraph (Tabulation has none for its third pane) leaves the welcome in place:
    // the library's kept text starts empty.
    TestRecord tabulation{1808};
    std::string buffer;
    notarin::Interpret(&tabulation, 3, buffer, kBufferSize, 70, 1);
    EXPECT_EQ(fresh.calls.size(), expected.size());

    notarin::ShowInterpret(0);
    EXPECT_EQ(fresh.calls.back(), "normal");
}

TEST_F(InterpretTest, BufferModeWritesTheHeadingAndTheParagraphWithinTheBuffer)
{
    const std::string expected = kHeading + notarin::WrapText(notarin::BuildOneVariableText(record, 1), 0);
    EXPECT_EQ(bufferText(&record, 1), expected);
    // At most size - 1 characters, whatever the text.
    EXPECT_EQ(bufferText(&record, 1, 100), expected.substr(0, 99));
    // Size 1 leaves room for the terminator only, and size 0 must not turn into a length of -1;
    // both empty the buffer.
    EXPECT_EQ(bufferText(&record, 1, 1), "");
    EXPECT_EQ(bufferText(&record, 1, 0), "");
}

TEST_F(InterpretTest, DataErrorsAndCodesWithoutParagraphsReplaceTheHeading)
{
    struct Case {
        int code;
        int errorId;
        std::string text;
    };
    // An error in the record wins over the code: 2538 has a module that writes its paragraphs, yet
    // with an error id set it gives the data error text. Without an error, a code that nothing
    // speaks for gets the shorter sentence.
    const Case cases[] = {
        {1616, 1007, "No interpretation available because of data error."},
        {2538, 1005, "No interpretation available because of data error."},
        {2548, 0, "No interpretation available."},
        {2362, 0, "No interpretation available."},
        {9999, 0, "No interpretation available."},
        // Built in, but without a paragraph for the pane: the heading alone.
        {1808, 0, kHeading},
    };
    for (const Case& c : cases) {
        TestRecord r{c.code};
        r.errorMessageId = c.errorId;
        EXPECT_EQ(bufferText(&r, 3), c.text) << c.code;
    }
}

TEST_F(InterpretTest, SectionsAreRememberedForTheCommentatorWindow)
{
    std::string buffer = "untouched";
    // Nothing named yet: nothing happens.
    EXPECT_EQ(notarin::Interpret(nullptr, -1, buffer, kBufferSize, 50, 1), 1);
    EXPECT_EQ(notarin::Interpret(nullptr, -1, buffer, kBufferSize, 0, 0), 1);
    EXPECT_EQ(buffer, "untouched");
    EXPECT_TRUE(window.calls.empty());

    // A graph pane only names itself; the window's refresh then shows its paragraph at 50.
    EXPECT_EQ(notarin::Interpret(&record, 8, buffer, kBufferSize, 0, 1), 1);
    EXPECT_TRUE(window.calls.empty());
    notarin::Interpret(nullptr, -1, buffer, kBufferSize, 50, 1);
    EXPECT_EQ(window.shown, notarin::WrapText(notarin::BuildOneVariableText(record, 8), 50));
    ASSERT_EQ(window.calls.size(), 1u);
    // The same text again does not touch the window.
    notarin::Interpret(&record, 8, buffer, kBufferSize, 50, 1);
    EXPECT_EQ(window.calls.size(), 1u);
    notarin::Interpret(&record, 1, buffer, kBufferSize, 70, 1);
    EXPECT_EQ(window.shown, notarin::WrapText(notarin::BuildOneVariableText(record, 1), 70));
    // The library keeps a copy of what the window shows.
    EXPECT_EQ(notarin::libraryState().windowText, window.shown);

    // A negative section counts as 0.
    TestRecord tabulation{1808};
    EXPECT_EQ(bufferText(&tabulation, -7), kHeading);
    EXPECT_EQ(notarin::libraryState().currentSection, 0);

    // Once the current analysis is gone, the refresh does nothing.
    EXPECT_EQ(notarin::AdvCloseProc(&record), &record);
    EXPECT_EQ(notarin::libraryState().currentAnalysis, &tabulation);
    EXPECT_EQ(notarin::AdvCloseProc(&tabulation), &tabulation);
    window.calls.clear();
    buffer = "untouched";
    notarin::Interpret(nullptr, -1, buffer, kBufferSize, 50, 1);
    notarin::Interpret(nullptr, -1, buffer, kBufferSize, 0, 0);
    EXPECT_EQ(buffer, "untouched");
    EXPECT_TRUE(window.calls.empty());
}

// Only the address of this builder matters: the routing test compares it and never calls it.
std::string routedText(const records::CProcDoc&, int)
{
    return {};
}

TEST(CommentaryRouting, ARegisteredCodeReachesItsBuilderWithItsCase)
{
    constexpr int kCode = 2990;
    records::CommentaryRoute route{routedText};
    route.offset = 14;
    route.remapped = {{{1, 21}, {8, 10}}};
    notarin::registerCommentary(kCode, route);
    // A remapped section takes its listed case, and the others add the offset: 2 gives 2 + 14 = 16
    // and 9 gives 23, while 1 gives 21 instead of 15 and 8 gives 10 instead of 22.
    const std::pair<int, int> cases[] = {{2, 16}, {1, 21}, {8, 10}, {9, 23}}; // section, case
    for (const auto& [section, caseNumber] : cases) {
        const auto found = notarin::builtInRoute(kCode, section);
        ASSERT_TRUE(found) << section;
        EXPECT_EQ(found->builder, routedText);
        EXPECT_EQ(found->caseNumber, caseNumber) << section;
    }
    // A fixed case wins over the offset, so section 9 now gives 4 and not 23. Registering the code
    // again replaces its earlier route.
    route.fixedCase = 4;
    notarin::registerCommentary(kCode, route);
    EXPECT_EQ(notarin::builtInRoute(kCode, 9)->caseNumber, 4);
    // A route without a builder takes the code's paragraphs away.
    notarin::registerCommentary(kCode, {});
    EXPECT_FALSE(notarin::builtInRoute(kCode, 1));

    struct ModuleCase {
        int code;
        const char* entry;  // null: no module speaks for it
    };
    // Close codes can differ: 2547 has a module and 2548 has none. 1616 has none either, as its
    // paragraphs are built in.
    const ModuleCase modules[] = {
        {1946, "CallQualityInterpret"},
        {2346, "CallQualityInterpret"},
        {2330, "CallTimeInterpret"},
        {2362, nullptr},
        {2442, "CallDoeInterpret"},
        {2522, "CallMultvInterpret"},
        {2547, "CallCustomInterpret"},
        {2548, nullptr},
        {2554, "CallBase2Interpret"},
        {2810, "CallModelInterpret"},
        {1648, "CallBase3Interpret"},
        {5764, "CallBase3Interpret"},
        {5708, nullptr},
        {1616, nullptr},
    };
    for (const ModuleCase& m : modules) {
        const auto route = notarin::moduleRoute(m.code);
        // Both sides turn "no module" into an empty text, so one comparison serves all the rows.
        EXPECT_EQ(route ? std::string(route->entry) : "", m.entry ? m.entry : "") << m.code;
    }
}

TEST_F(InterpretTest, ModuleParagraphsComeFromTheModuleLoadedForTheCallAlone)
{
    const auto yarnel = platform::modulePath("yarnel.dll");
    // If the module were already loaded, the later check that the call unloaded it would mean
    // nothing.
    ASSERT_FALSE(platform::PluginLibrary::isResident(yarnel));
    TestRecord custom{2540};
    EXPECT_EQ(bufferText(&custom, 3), kHeading + "Test interpretation of section 3 of procedure 2540.");
    EXPECT_FALSE(platform::PluginLibrary::isResident(yarnel));

    // Only the text before the module's terminating NUL counts.
    EXPECT_EQ(bufferText(&custom, 12), kHeading + "Text before the end.");

    // In window mode the module writes into the caller's buffer, and the window gets the text.
    std::string buffer;
    notarin::Interpret(&custom, 2, buffer, kBufferSize, 70, 1);
    // The window gets the module's text without the heading that goes into a buffer.
    EXPECT_EQ(window.shown, "Test interpretation of section 2 of procedure 2540.");

    // A module that an analysis window holds stays loaded; a data error never reaches it.
    auto held = platform::PluginLibrary::openModule("yarnel.dll");
    // The function lives in the module, so held must stay open as long as count is used. It also
    // keeps the module's counter alive between calls, which is why only the difference from before
    // is compared.
    auto* count = held.entry<int()>("TestModuleInterpretCount");
    ASSERT_NE(count, nullptr);
    const int before = count();
    bufferText(&custom, 1);
    EXPECT_EQ(count(), before + 1);
    custom.errorMessageId = 1005;
    bufferText(&custom, 1);
    EXPECT_EQ(count(), before + 1);
    EXPECT_TRUE(platform::PluginLibrary::isResident(yarnel));
}

TEST_F(InterpretTest, TooMuchModuleTextIsCutAtTheBufferAndAMissingModuleGivesNothing)
{
    TestRecord custom{2538};
    const std::string longText = bufferText(&custom, 13);
    // The limit covers the heading and the module's text together, with one character left for the
    // terminator.
    EXPECT_EQ(longText.size(), records::kTextBufferSize - 1);
    EXPECT_EQ(longText.substr(0, kHeading.size() + 10), kHeading + "Too long. ");
    std::string small;
    notarin::Interpret(&custom, 13, small, 100, 0, 0);
    EXPECT_EQ(small, longText.substr(0, 99));

    // The quality module is not installed where the tests look for modules.
    TestRecord quality{1946};
    EXPECT_EQ(bufferText(&quality, 1), kHeading);
    std::string buffer;
    // With nothing to show, window mode leaves the window alone instead of blanking it.
    notarin::Interpret(&quality, 1, buffer, kBufferSize, 70, 1);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(InterpretTest, WithoutItsResourceModuleTheCommentatorWritesEmptySentences)
{
    const std::string resources = std::getenv("ORVAN_RESOURCE_DIR");
    orvan::test::TempDir empty;
    setenv("ORVAN_RESOURCE_DIR", empty.path().c_str(), 1);
    // Modules that are already loaded would go on supplying sentences, so they are dropped before
    // the empty directory can take effect.
    platform::unloadResourceModules();
    notarin::restartLibrary();
    const std::string text = bufferText(&record, 1);
    // The variable holds for the whole process, so it is put back before the result is checked,
    // and later tests find the sentences again.
    setenv("ORVAN_RESOURCE_DIR", resources.c_str(), 1);
    platform::unloadResourceModules();
    notarin::restartLibrary();
    // The heading keeps its four line ends but loses both of its texts. The nine blanks are the
    // indent of 3 and three separators of 2, with empty sentences between them.
    EXPECT_EQ(text, "\r\n\r\n\r\n\r\n         \r\n\r\n");
}

// A printer whose fonts report no character width.
class WidthlessPrinter : public platform::RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;

protected:
    // Empty metrics give a character width of 0, by which the page width must not be divided.
    platform::TextMetrics measureFont(const platform::Font&) const override { return {}; }
};

TEST_F(InterpretTest, PageWidthFollowsThePrinterAndTheSideMargins)
{
    EXPECT_EQ(notarin::GetPageWidth(), 80);
    // 600 dots to the inch, 4800 dots wide, characters 50 dots wide.
    platform::RecordingCanvas printer(platform::DeviceCaps::forSize(4800, 6000, 600, 600));
    platform::Font font;
    font.height = -99;
    printer.selectFont(font);
    // The widths below are worked out from 50 dots per character, so the test stops here if the
    // canvas measures otherwise.
    ASSERT_EQ(printer.textMetrics().averageCharWidth, 50);

    struct Case {
        double left, right;
        int width;
    };
    // The page is 4800 / 600 = 8 inches wide. Margins of 1 and 1 leave 6 inches, 3600 dots or 72
    // characters; 0.1 and 0.1 leave 4680 dots, 93.6 characters, cut to 93. In the last two cases
    // the margins exceed the page, and the width stops at 19.
    const Case cases[] = {{1.0, 1.0, 72}, {0.1, 0.1, 93}, {5.0, 5.0, 19}, {0.0, 9.0, 19}};
    for (const Case& c : cases) {
        casebook.leftMargin = c.left;
        casebook.rightMargin = c.right;
        notarin::SetPageWidth(&printer);
        EXPECT_EQ(notarin::GetPageWidth(), c.width) << c.left << " " << c.right;
    }
    // Neither a null printer nor one without a character width changes the 19 that the last case
    // left.
    notarin::SetPageWidth(nullptr);
    EXPECT_EQ(notarin::GetPageWidth(), 19);
    WidthlessPrinter widthless(platform::DeviceCaps::forSize(4800, 6000, 600, 600));
    notarin::SetPageWidth(&widthless);
    EXPECT_EQ(notarin::GetPageWidth(), 19);

    // Text panes wrap at the page width.
    std::string buffer;
    notarin::Interpret(&record, 1, buffer, kBufferSize, 0, 0);
    EXPECT_EQ(buffer, kHeading + notarin::WrapText(notarin::BuildOneVariableText(record, 1), 19));
}

// The program hands over its printer lookup at start-up; the printer is looked for only when the
// page width is first needed, with the side margins of the start.
TEST_F(InterpretTest, PageWidthLooksForThePrinterWhenFirstNeeded)
{
    int lookups = 0;
    const auto findPrinter = [&lookups] {
        ++lookups;
        auto printer = std::make_unique<platform::RecordingCanvas>(platform::DeviceCaps::forSize(4800, 6000, 600, 600));
        platform::Font font;
        font.height = -99;  // characters 50 dots wide
        printer->selectFont(font);
        return printer;
    };
    casebook.leftMargin = 1.0;
    casebook.rightMargin = 1.0;
    notarin::SetPageWidthLater(findPrinter);
    // The margins change after the lookup is handed over but before it runs. A width of 72 shows
    // that those of the handover count; the new ones would give 93.
    casebook.leftMargin = 0.1;
    casebook.rightMargin = 0.1;
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(notarin::GetPageWidth(), 72);
    // The second call answers from the stored width, so the printer is looked up once.
    EXPECT_EQ(notarin::GetPageWidth(), 72);
    EXPECT_EQ(lookups, 1);

    // Without a printer the width stays; a printer set meanwhile wins over a pending lookup.
    notarin::SetPageWidthLater([] { return nullptr; });
    EXPECT_EQ(notarin::GetPageWidth(), 72);
    notarin::SetPageWidthLater(findPrinter);
    platform::RecordingCanvas printer(platform::DeviceCaps::forSize(4800, 6000, 600, 600));
    platform::Font font;
    font.height = -99;
    printer.selectFont(font);
    // Setting a printer directly reads the margins as they are now, 0.1 each, which gives 93. It
    // also drops the pending lookup, so the count stays at 1.
    notarin::SetPageWidth(&printer);
    EXPECT_EQ(notarin::GetPageWidth(), 93);
    EXPECT_EQ(lookups, 1);
}

TEST_F(InterpretTest, TheCommentatorFontComesFromTheProfileOrIsFixedPitchCourier)
{
    const auto face = [] { return std::string(notarin::libraryState().font.faceName.data()); };
    // A face name alone is not enough: the default font is taken whole and "Arial" is ignored.
    application.profile["CommentatorFont/FaceName"] = "Arial";
    notarin::ChangeFont(&application);
    EXPECT_EQ(notarin::libraryState().font.height, -11);
    EXPECT_EQ(notarin::libraryState().font.pitchAndFamily, 1);
    EXPECT_EQ(face(), "Courier New");

    application.profile["CommentatorFont/Height"] = "-13";
    application.profile["CommentatorFont/Weight"] = "700";
    // Only the low byte is kept, so 305 becomes 305 - 256 = 49.
    application.profile["CommentatorFont/PitchAndFamily"] = "305";
    // The name is cut to 31 characters, which leaves room for the terminator that face() relies on
    // to find its end.
    application.profile["CommentatorFont/FaceName"] = std::string(40, 'F');
    EXPECT_EQ(notarin::ChangeFont(&application), 1);
    EXPECT_EQ(notarin::libraryState().font.height, -13);
    EXPECT_EQ(notarin::libraryState().font.weight, 700);
    EXPECT_EQ(notarin::libraryState().font.pitchAndFamily, 305 & 0xFF);
    EXPECT_EQ(face(), std::string(31, 'F'));

    // With the other values still in the profile, only the face falls back, to "System" and not to
    // the default font's "Courier New".
    application.profile.erase("CommentatorFont/FaceName");
    notarin::ChangeFont(&application);
    EXPECT_EQ(face(), "System");
}

}  // namespace
}  // namespace commentary_test
