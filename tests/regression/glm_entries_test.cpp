// The regression module's General Linear Models entries on a record filled by hand: the
// computation's blocks, exclusion and its undoing, the refusals that reach the record's error
// id, and the module-wide exports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/casebook_record.h"
#include "records/host_interfaces.h"
#include "tests/datasheet/sheet_fixture.h"
#include "tests/support/help_context_application.h"

namespace {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override { ++updates; }
    int updates = 0;
};

class GlmEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = platform::PluginLibrary::open(ORVAN_BRISKEL_MODULE);
        ASSERT_TRUE(module) << module.error();
        announce = module.entry<records::AnnounceEntry>("IsModelLoaded");
        setup = module.entry<records::SetupEntryVariant>("GLMSetup");
        exclude = module.entry<records::ExcludeEntry>("GLMExclude");
        ASSERT_TRUE(announce && setup && exclude);
        application.setHelpContext(40001);
        EXPECT_EQ(announce(&application, &buffer, 1), 1);
        EXPECT_EQ(application.helpContext(), 0);
        std::string titles;
        setup(0, &record, nullptr, titles, 0, 0);
        EXPECT_EQ(record.procCode, 2714);
        EXPECT_EQ(titles.substr(0, titles.find('\0')), "General Linear Models");
    }

    // Six rows: y on a categorical A of three levels and a quantitative B.
    void fill(const std::string& model)
    {
        record.rowsAtSetup = 6;
        record.optionBlock1[6] = 1; // one dependent variable
        record.optionBlock1[7] = 1; // one quantitative factor
        record.optionBlock1[8] = 1; // one categorical factor
        record.variableTable[0].expression = "y";
        record.variableTable[0].data = std::vector<double>{1.0, 2.5, 2.0, 4.0, 3.5, 7.0};
        record.columnTable[0].expression = "a";
        record.columnTable[0].data = std::string("x  y  z  x  y  z  ");
        record.columnTable[0].width = 3;
        record.columnTable[1].expression = "b";
        record.columnTable[1].data = std::vector<double>{1.0, 2.0, 3.0, 5.0, 4.0, 6.0};
        record.columnTable[26].expression = model;
    }

    std::vector<double> results() const { return *record.variableTable[20].numbers(); }

    platform::PluginLibrary module;
    records::AnnounceEntry* announce = nullptr;
    records::SetupEntryVariant* setup = nullptr;
    records::ExcludeEntry* exclude = nullptr;
    orvan::test::HelpContextApplication application;
    std::string buffer;
    Record record;
};

TEST_F(GlmEntries, ExcludingARowTwiceRestoresTheFit)
{
    fill("A\r\nB");
    // A row number outside the rows only refits.
    EXPECT_EQ(exclude(0, 0), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(record.optionBlock1[9], 4);  // the constant, two columns of A, one of B
    EXPECT_EQ(record.optionBlock1[10], 2); // effects
    EXPECT_EQ(record.optionBlock1[49], 4); // estimable columns
    const std::vector<double> original = results();
    ASSERT_EQ(original.size(), 3u * 4 + 2 * 2 + 25);
    EXPECT_EQ(original[0], 6.0); // rows used

    exclude(0, 6);
    EXPECT_EQ(record.optionBlock1[30], 1);
    EXPECT_EQ(results()[0], 5.0);
    EXPECT_NE(results()[25], original[25]);
    exclude(0, 6);
    EXPECT_EQ(record.optionBlock1[30], 0);
    EXPECT_EQ(results(), original);
    // The fitted values of the response shown, with their range.
    const records::VariableEntry& fitted = record.variableTable[11];
    ASSERT_NE(fitted.numbers(), nullptr);
    EXPECT_EQ(fitted.numbers()->size(), 6u);
    EXPECT_EQ(fitted.maximum, *std::max_element(fitted.numbers()->begin(), fitted.numbers()->end()));
}

TEST_F(GlmEntries, RefusalsReachTheErrorId)
{
    struct Case {
        std::string model;
        void (*change)(Record&);
        int error;
    };
    const Case cases[] = {
        {"A\r\nB", [](Record& r) { r.variableTable[0].data = std::vector<double>(6, records::kMissing); }, 3},
        {"A\r\nB", [](Record& r) { r.columnTable[1].data = std::vector<double>(6, 2.0); }, 1042},
        {"A\r\nB", [](Record& r) { r.columnTable[0].data = std::string(18, 'x'); }, 1139},
        {"A\r\nA*B\r\nB", [](Record& r) { r.rowsAtSetup = 3; }, 4},
        {"A B", [](Record&) {}, 1139},
        {"B\r\nB", [](Record&) {}, 1008},
    };
    for (const Case& c : cases) {
        fill(c.model);
        c.change(record);
        record.errorMessageId = 0;
        exclude(0, 0);
        EXPECT_EQ(record.errorMessageId, c.error) << c.model;
    }
    // 257 effects: a warning, and the model is refused.
    std::string many;
    for (int k = 0; k < 257; ++k)
        many += "B\r\n";
    fill(many);
    platform::MessageBoxRecorder boxes;
    exclude(0, 0);
    EXPECT_EQ(record.errorMessageId, 1134);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Cannot exceed 256 effects.");
}

TEST_F(GlmEntries, AMultivariateAnalysisKeepsItsMatricesInTheDependentsOrder)
{
    fill("A\r\nB");
    record.optionBlock1[6] = 2;
    record.variableTable[1].expression = "z";
    record.variableTable[1].data = std::vector<double>{2.0, 1.0, 4.0, 3.0, 6.0, 2.0};
    record.optionBlock1[1] = 1;
    record.optionBlock1[0] = 1; // the second response shown
    exclude(0, 0);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::vector<double>* typeI = record.columnTable[60].numbers();
    const std::vector<double>* typeIII = record.columnTable[61].numbers();
    ASSERT_TRUE(typeI && typeIII);
    ASSERT_EQ(typeI->size(), 3u * 4);
    ASSERT_EQ(typeIII->size(), 2u * 4);
    // Diagonal element (1, 1) of each is the second response's own sum of squares.
    const std::vector<double> second = *record.variableTable[21].numbers();
    const int p = record.optionBlock1[9];
    EXPECT_NEAR((*typeI)[3], second[25 + 2 * p], 1e-12);
    EXPECT_NEAR((*typeIII)[4 + 3], second[25 + 2 * p + 2 + 1], 1e-12);
    EXPECT_NEAR((*typeI)[8 + 3], second[2], 1e-12) << "the error matrix";
    EXPECT_NEAR((*typeI)[8], results()[2], 1e-12);
}

// Each analysis' Residual Plots Options open with its own help: the context the dialog publishes
// to the program while it is shown.
TEST_F(GlmEntries, ResidualPlotsOptionsOpenWithTheAnalysisHelp)
{
    struct Case {
        const char* prefix;
        int item; // the Residual Plots pane
        int help;
    };
    for (const Case c : {Case{"GLM", 14, 40084}, Case{"Ridgereg", 11, 40442}, Case{"Logistic", 14, 40533},
                         Case{"Nonlin", 12, 40215}, Case{"Calibrate", 10, 40215}, Case{"Compreg", 10, 40262}}) {
        const std::string prefix = c.prefix;
        auto* setUp = module.entry<records::SetupEntryVariant>((prefix + "Setup").c_str());
        auto* options = module.entry<records::OptsEntryLong>((prefix + "Opts").c_str());
        ASSERT_TRUE(setUp && options) << prefix;
        Record analysis;
        std::string titles;
        setUp(0, &analysis, nullptr, titles, 0, 0);
        analysis.errorMessageId = 0;
        int shown = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            shown = application.helpContext();
            EXPECT_EQ(session.dialog().helpContext(), c.help) << prefix;
            session.press(platform::kIdCancel);
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        std::string text;
        int index = 0;
        EXPECT_EQ(options(nullptr, 0, c.item, nullptr, 0, text, &index), 0) << prefix;
        EXPECT_EQ(shown, c.help) << prefix;
        EXPECT_EQ(application.helpContext(), 0) << prefix << ": cleared on Cancel";
    }
}

// The analysis options name each effect by its display line, trimmed after the cut to the
// name width, so that no line of the Selections field carries blanks before its dash.
TEST_F(GlmEntries, AnalysisOptionsNameTheEffectsByTheirTrimmedLines)
{
    auto* options = module.entry<records::OptsEntryLong>("GLMOpts");
    ASSERT_NE(options, nullptr);
    fill("A\r\n  B  \r\nA   *   B   *   A   *   B   *   A");
    record.errorMessageId = 0;
    std::string selections, effects;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        selections = session.text(141);
        for (int k = 0; k < session.dialog().getDlgItem(242)->count(); ++k)
            effects += session.dialog().getDlgItem(242)->itemText(k) + "|";
        session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    std::string text;
    int index = 0;
    options(nullptr, 0, 1, nullptr, 0, text, &index);
    EXPECT_EQ(effects, "A|B|A   *   B   *   A   *   B|");
    EXPECT_EQ(selections, "A  -  Residual\r\nB  -  Residual\r\nA   *   B   *   A   *   B  -  Residual\r\n");
}

// The means plot and the two response plots hold the quantitative factors at the same values:
// accepting the options of one marks the other two for rebuilding and tells the views, and a
// pane that shares nothing with them marks none of them.
TEST_F(GlmEntries, OptionsOfAPlotThatHoldsTheFactorsMarkTheOtherTwo)
{
    auto* options = module.entry<records::OptsEntryLong>("GLMOpts");
    ASSERT_NE(options, nullptr);
    fill("A\r\nB\r\nC");
    record.optionBlock1[7] = 2; // B and C quantitative
    record.columnTable[2].expression = "c";
    record.columnTable[2].data = std::vector<double>{2.0, 1.0, 4.0, 3.0, 6.0, 5.0};
    exclude(0, 0);
    ASSERT_EQ(record.errorMessageId, 0);
    platform::DialogDriver driver;
    driver.drive = [](platform::DialogSession& session) { session.press(platform::kIdOk); };
    const platform::ScopedDialogDriver scoped(std::move(driver));
    struct Case {
        int item;
        std::vector<int> marked; // of items 9, 11 and 12
    };
    for (const Case& c : {Case{9, {11, 12}}, Case{11, {9, 12}}, Case{12, {9, 11}}, Case{8, {}}}) {
        record.itemDirty.fill(0);
        record.updates = 0;
        std::string text;
        int index = 0;
        ASSERT_EQ(options(nullptr, 0, c.item, nullptr, 0, text, &index), 1) << c.item;
        std::vector<int> marked;
        for (int item : {9, 11, 12})
            if (record.itemDirty[static_cast<std::size_t>(item - 1)] != 0 && item != c.item)
                marked.push_back(item);
        EXPECT_EQ(marked, c.marked) << "options of item " << c.item;
        EXPECT_EQ(record.updates, c.marked.empty() ? 0 : 1) << "options of item " << c.item;
    }
}

TEST_F(GlmEntries, InterpretationOfAnotherCodeIsEmpty)
{
    auto* interpret = module.entry<records::CallInterpretEntry>("CallModelInterpret");
    ASSERT_NE(interpret, nullptr);
    record.procCode = 1616;
    std::string out = "old";
    EXPECT_EQ(interpret(&record, out, 1), 1);
    EXPECT_EQ(out, "");
}

} // namespace

namespace {

// The strings a set-up hands back, the window title first.
std::vector<std::string> setupStrings(const std::string& titles)
{
    std::vector<std::string> strings;
    for (std::size_t start = 0; start <= titles.size();) {
        const std::size_t end = std::min(titles.find('\0', start), titles.size());
        strings.push_back(titles.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The input step on a sheet with the columns y and g (text).
class GlmInputStep : public orvan::test::LoadedSheet {
protected:
    void SetUp() override
    {
        LoadedSheet::SetUp();
        for (const auto& [name, type] : {std::pair{"y", 'N'}, std::pair{"g", 'C'}}) {
            ASSERT_EQ(gridell::AddColumn(name, type, 8, 0), 1);
            ASSERT_EQ(gridell::SetType(gridell::GetNcols(), type, 8, 0), 1);
        }
        module = platform::PluginLibrary::open(ORVAN_BRISKEL_MODULE);
        ASSERT_TRUE(module) << module.error();
    }

    platform::PluginLibrary module;
};

TEST_F(GlmInputStep, CancellingTheModelReturnsToTheInputAsTheUserLeftIt)
{
    auto* dialog = module.entry<records::DialogEntryL>("GLMDialog");
    auto* setup = module.entry<records::SetupEntryVariant>("GLMSetup");
    ASSERT_TRUE(dialog && setup);
    int opened = 0;
    platform::DialogDriver driver;
    driver.drive = [&opened](platform::DialogSession& session) {
        switch (++opened) {
        case 1:
            session.setText(116, "y");
            session.setText(122, "g");
            session.press(platform::kIdOk);
            break;
        case 2:
            EXPECT_EQ(session.text(116), "A\r\n") << "one line per factor is proposed";
            session.press(platform::kIdCancel);
            break;
        case 3:
            EXPECT_EQ(session.text(116), "y");
            EXPECT_EQ(session.text(122), "g");
            session.press(platform::kIdOk);
            break;
        default:
            session.setText(116, "a");
            session.press(platform::kIdOk);
        }
    };
    // The dialog makes the casebook the module's current one, which the set-up then reads: it
    // lives on past the dialog, as the program's does.
    records::COrvanDoc casebook;
    {
        const platform::ScopedDialogDriver scoped(std::move(driver));
        ASSERT_EQ(dialog(0, &casebook, nullptr, nullptr, 0, 0), 1);
    }
    EXPECT_EQ(opened, 4);
    Record record;
    std::string titles;
    setup(0, &record, nullptr, titles, 0, 0);
    const std::vector<std::string> strings = setupStrings(titles);
    // The title, the dependent variables, the weights, the factors, the model twice, the kinds
    // of its effects and the selection.
    ASSERT_EQ(strings.size(), 8u);
    EXPECT_EQ(strings[0], "General Linear Models");
    EXPECT_EQ(strings[1], "y");
    EXPECT_EQ(strings[2], "");
    EXPECT_EQ(strings[3], "g\r\n");
    EXPECT_EQ(strings[4], "A") << "the model in upper case";
    EXPECT_EQ(strings[5], "A");
    EXPECT_EQ(strings[6].size(), 256u);
    EXPECT_EQ(strings[6].substr(0, 2), "30") << "a categorical main effect";
    EXPECT_EQ(strings[7], "");
    EXPECT_EQ(record.variableTable[0].expression, "y") << "the fields go where the descriptor declares";
    EXPECT_EQ(record.columnTable[0].expression, "g");
    EXPECT_EQ(record.variableCount, 1);
    EXPECT_EQ(record.columnCount, 1);
    EXPECT_EQ(record.optionBlock1[8], 1);
    EXPECT_EQ(record.optionBlock1[2], 1);
}

// The model dialog lists each factor as its letter, a colon and the name cut to 20 characters,
// a shorter entry padded to 20.
TEST_F(GlmInputStep, TheModelListsEachFactorWithItsNameCutTo20Characters)
{
    ASSERT_EQ(gridell::AddColumn("temperature_in_kelvin_x", 'N', 8, 0), 1);
    auto* dialog = module.entry<records::DialogEntryL>("GLMDialog");
    ASSERT_TRUE(dialog);
    std::vector<std::string> listed;
    int opened = 0;
    platform::DialogDriver driver;
    driver.drive = [&](platform::DialogSession& session) {
        switch (++opened) {
        case 1:
            session.setText(116, "y");
            session.setText(122, "g");
            session.setText(783, "temperature_in_kelvin_x");
            session.press(platform::kIdOk);
            break;
        case 2:
            if (const platform::DialogItem* list = session.dialog().getDlgItem(114))
                for (int k = 0; k < list->count(); ++k)
                    listed.push_back(list->itemText(k));
            session.press(platform::kIdCancel);
            break;
        default:
            session.press(platform::kIdCancel); // the input dialog again: give up
        }
    };
    records::COrvanDoc casebook;
    {
        const platform::ScopedDialogDriver scoped(std::move(driver));
        EXPECT_EQ(dialog(0, &casebook, nullptr, nullptr, 0, 0), 0);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"A:g                 ", "B:temperature_in_kelvi"}));
}

// The Input command shows the fields the set-up stored where the descriptor declares them; the
// analysis begins, and begins again from what the Input command stores back.
TEST_F(GlmInputStep, TheInputCommandShowsTheStoredFieldsAndTheAnalysisBeginsAgainFromThem)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1", "a"}, {"2.5", "b"}, {"2", "a"}, {"4", "b"}, {"3.5", "a"}, {"7", "b"}};
    gridell::TieFile(0);
    for (int column : {1, 2}) {
        ASSERT_EQ(gridell::SetLength(column, static_cast<int>(rows.size()), 0), 1);
        for (std::size_t row = 0; row < rows.size(); ++row)
            gridell::MySSSetData(column, static_cast<int>(row) + 1,
                                 column == 1 ? rows[row].first : rows[row].second);
    }
    gridell::UntieFile();
    auto* dialog = module.entry<records::DialogEntryL>("GLMDialog");
    auto* setup = module.entry<records::SetupEntryVariant>("GLMSetup");
    auto* begin = module.entry<records::BeginEntry2>("GLMBegin");
    auto* beginAgain = module.entry<records::BeginAgainEntryVariant>("GLMBeginAgain");
    ASSERT_TRUE(dialog && setup && begin && beginAgain);
    records::COrvanDoc casebook;
    casebook.launchRows = static_cast<int>(rows.size());
    Record record;
    std::string titles;
    std::vector<std::string> shown;
    const auto launch = [&](int redo) {
        int opened = 0;
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            if (++opened == 1 && redo) {
                shown = {session.text(116), session.text(122), session.text(783)};
            } else if (opened == 1) {
                session.setText(116, "y");
                session.setText(122, "g");
            }
            session.press(platform::kIdOk); // the model proposed
        };
        const platform::ScopedDialogDriver scoped(std::move(driver));
        ASSERT_EQ(dialog(0, &casebook, nullptr, nullptr, redo, 0), 1);
        setup(0, &record, nullptr, titles, redo, 0);
        // The program places the model and the kinds of its effects, the fifth to seventh strings.
        const std::vector<std::string> strings = setupStrings(titles);
        ASSERT_EQ(strings.size(), 8u);
        record.columnTable[26].expression = strings[4];
        record.columnTable[27].expression = strings[5];
        record.columnTable[29].expression = strings[6];
    };
    launch(0);
    ASSERT_EQ(begin(0, 0, 0), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    ASSERT_NE(record.variableTable[0].numbers(), nullptr) << "the dependent's column loaded";
    EXPECT_EQ(record.variableTable[0].numbers()->size(), rows.size());
    EXPECT_EQ(record.optionBlock1[9], 2) << "the constant and one column of g";

    launch(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"y\r\n", "g\r\n", ""}));
    beginAgain(0, &record, nullptr, &casebook, nullptr, nullptr, 0);
    EXPECT_EQ(record.errorMessageId, 0);
    EXPECT_EQ(record.optionBlock1[9], 2);

    // A dependent the sheet does not have stops the begin after its message: 0, which the Input
    // command takes as a refusal.
    record.variableTable[0].expression = "h";
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(begin(0, 0, 0), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1554}) << "the formula reader's: not a column name";
}

} // namespace
