// Save Results driven through the dialog driver: which columns the chosen results go to, the
// question before existing columns are replaced, the refusals that leave the sheet as it was,
// and the values written.

#include <gtest/gtest.h>

#include "analysis/dialogs/save_results.h"
#include "analysis/dialogs/save_results_dialog.h"
#include "datasheet/column_exports.h"
#include "datasheet/command_status.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "tests/analysis/dialog_fixture.h"

namespace {

using orvan::SavedResult;
using Names = std::vector<std::string>;
using Cells = std::vector<std::string>;

constexpr int kBoxes[] = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132};
constexpr int kFields[] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313};

class SaveResults : public orvan::test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        record->procCode = 1632;
        addColumn("X", {"1", "2", "3"});
        addColumn("Label", {"a", "b", "c"}, 'C');
    }

    // Ticks results 1, 2, ... with those target names (an empty optional leaves it unticked)
    // and presses OK until the dialog closes or `oks` presses were made; then Cancel.
    std::function<void(platform::DialogSession&)> choose(std::vector<std::optional<std::string>> targets, int oks = 1)
    {
        return [this, targets, oks](platform::DialogSession& session) {
            for (std::size_t i = 0; i < targets.size(); ++i) {
                session.setCheck(kBoxes[i], targets[i] ? 1 : 0);
                if (targets[i])
                    session.setText(kFields[i], *targets[i]);
            }
            for (int press = 0; press < oks && session.isOpen(); ++press) {
                session.press(platform::kIdOk);
                if (session.isOpen())
                    namesWhileOpen = columnNames();
            }
            if (session.isOpen())
                session.press(platform::kIdCancel);
        };
    }

    static SavedResult result(std::vector<Cells> columns, int columnCount = 0, int textWidth = 0)
    {
        return SavedResult{1041, columnCount, textWidth, std::move(columns)};
    }

    static char typeOf(int column) { return static_cast<char>(gridell::GetType(column - 1)); }
    static int widthOf(int column) { return gridell::dataSheet().columns.record(column - 1).displayWidth; }

    Names namesWhileOpen;
};

TEST_F(SaveResults, ChosenResultsGoIntoNewColumnsInResultOrder)
{
    const auto driver = driveWith(choose({"Predicted", std::nullopt, "Group"}));
    const std::vector<SavedResult> offered = {result({{"1.5", "", "2.5"}}), result({{"9"}}),
                                              result({{"a", "bb", "ccc", "d"}}, 0, 20)};
    EXPECT_EQ(orvan::SaveResults(*record, offered), 1);

    EXPECT_EQ(columnNames(), (Names{"X", "Label", "Predicted", "Group"}));
    EXPECT_EQ(cells(3), (Cells{"1.5", "", "2.5"}));
    EXPECT_EQ(typeOf(3), 'N');
    EXPECT_EQ(widthOf(3), 14);
    // A text result is retyped as characters before it is written; the sheet grows to it.
    EXPECT_EQ(cells(4), (Cells{"a", "bb", "ccc", "d"}));
    EXPECT_EQ(typeOf(4), 'C');
    EXPECT_EQ(gridell::GetNrows(), 4);
    EXPECT_EQ(cells(1), (Cells{"1", "2", "3"}));
}

TEST_F(SaveResults, ExistingTargetsAreReplacedOnlyAfterOneYes)
{
    // Names differing only in letter case and surrounding blanks are the existing columns.
    const std::vector<SavedResult> offered = {result({{"7"}}), result({{"8"}}), result({{"9"}})};
    {
        platform::MessageBoxRecorder boxes;
        boxes.queueAnswer(platform::kIdNo);
        const auto driver = driveWith(choose({"  x ", "LABEL", "Fresh"}));
        EXPECT_EQ(orvan::SaveResults(*record, offered), 0);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
        EXPECT_EQ(namesWhileOpen, (Names{"X", "Label"}));
    }
    EXPECT_EQ(columnNames(), (Names{"X", "Label"}));
    EXPECT_EQ(cells(1), (Cells{"1", "2", "3"}));
    EXPECT_EQ(cells(2), (Cells{"a", "b", "c"}));

    platform::MessageBoxRecorder boxes;
    boxes.queueAnswer(platform::kIdYes);
    // The existing target keeps its column although a new one is made before it in result order;
    // its texts go, and it becomes numeric.
    const auto driver = driveWith(choose({"Fresh", "LABEL"}));
    EXPECT_EQ(orvan::SaveResults(*record, offered), 1);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
    EXPECT_EQ(columnNames(), (Names{"X", "Label", "Fresh"}));
    EXPECT_EQ(cells(3), (Cells{"7"}));
    EXPECT_EQ(cells(2), (Cells{"8"}));
    EXPECT_EQ(typeOf(2), 'N');
    EXPECT_EQ(widthOf(2), 16);
}

TEST_F(SaveResults, RefusedNamesKeepTheDialogOpenAndTheSheetAsItWas)
{
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> targets;
        int message;
    };
    const Case cases[] = {
        {"empty name", {"", std::nullopt}, 1017},
        {"starts with a digit", {"1st", std::nullopt}, 1017},
        {"a hyphen", {"pred-1", std::nullopt}, 1017},
        {"two results, one new name", {"Same", "same "}, 1041},
        {"two results, one existing column", {"X", "x"}, 1041},
    };
    const std::vector<SavedResult> offered = {result({{"1"}}), result({{"2"}})};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MessageBoxRecorder boxes;
        boxes.queueAnswer(platform::kIdYes);
        namesWhileOpen.clear();
        const auto driver = driveWith(choose(c.targets));
        EXPECT_EQ(orvan::SaveResults(*record, offered), 0);
        ASSERT_FALSE(boxes.shownIds().empty());
        EXPECT_EQ(boxes.shownIds().back(), c.message);
        EXPECT_EQ(namesWhileOpen, (Names{"X", "Label"}));
        EXPECT_EQ(columnNames(), (Names{"X", "Label"}));
        EXPECT_EQ(cells(1), (Cells{"1", "2", "3"}));
    }
}

TEST_F(SaveResults, NoMoreThan256Columns)
{
    ASSERT_EQ(gridell::SetMaxcols(254), 254);
    const std::vector<SavedResult> offered = {result({{"1"}}), result({{"2"}}), result({{"3"}})};
    {
        platform::MessageBoxRecorder boxes;
        const auto driver = driveWith(choose({"A", "B", "C"}));
        EXPECT_EQ(orvan::SaveResults(*record, offered), 0);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1129});
        EXPECT_EQ(gridell::GetNcols(), 254);
    }
    const auto driver = driveWith(choose({"A", "B"}));
    EXPECT_EQ(orvan::SaveResults(*record, offered), 1);
    EXPECT_EQ(gridell::GetNcols(), 256);
    EXPECT_EQ(cells(256), (Cells{"2"}));
}

TEST_F(SaveResults, ResultOfSeveralColumnsNamesAndFindsEachColumn)
{
    // Four columns: the first 8 characters and _1 to _4; twelve: the first 6 and _1 to _12.
    {
        const auto driver = driveWith(choose({"Correlations"}));
        EXPECT_EQ(orvan::SaveResults(*record, {result({{"1"}, {"2"}, {"3"}, {"4"}}, 4)}), 1);
        EXPECT_EQ(columnNames(), (Names{"X", "Label", "Correlat_1", "Correlat_2", "Correlat_3", "Correlat_4"}));
        EXPECT_EQ(cells(6), Cells{"4"});
    }
    {
        std::vector<Cells> twelve;
        for (int k = 1; k <= 12; ++k)
            twelve.push_back({std::to_string(k)});
        const auto driver = driveWith(choose({"Covariances"}));
        EXPECT_EQ(orvan::SaveResults(*record, {result(twelve, 12)}), 1);
        const Names names = columnNames();
        ASSERT_EQ(names.size(), 18u);
        EXPECT_EQ(names[6], "Covari_1");
        EXPECT_EQ(names[17], "Covari_12");
    }
    // Saved again when only its second column exists, away from the end of the sheet: each
    // column is found or made on its own, and the values land in those columns only.
    ASSERT_EQ(gridell::DeleteColumn(3), 1);
    ASSERT_EQ(gridell::DeleteColumn(4), 1);
    ASSERT_EQ(gridell::DeleteColumn(4), 1);  // Correlat_2 stays, at column 3
    ASSERT_EQ(columnNames()[2], "Correlat_2");
    const int before = gridell::GetNcols();
    platform::MessageBoxRecorder boxes;
    boxes.queueAnswer(platform::kIdYes);
    const auto driver = driveWith(choose({"Correlations"}));
    EXPECT_EQ(orvan::SaveResults(*record, {result({{"10"}, {"20"}, {"30"}}, 3)}), 1);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{902});
    const Names names = columnNames();
    ASSERT_EQ(gridell::GetNcols(), before + 2);
    EXPECT_EQ(names[static_cast<std::size_t>(before)], "Correlat_1");
    EXPECT_EQ(names[static_cast<std::size_t>(before + 1)], "Correlat_3");
    EXPECT_EQ(cells(before + 1), Cells{"10"});
    EXPECT_EQ(cells(3), Cells{"20"});
    EXPECT_EQ(cells(before + 2), Cells{"30"});
    EXPECT_EQ(cells(4), Cells{"1"});  // Covari_1, untouched
}

TEST_F(SaveResults, ColumnThatCannotBeMadeIsReportedAndNothingStays)
{
    // A name that passes the name check (only 32 characters are looked at) but is too long for
    // a column: the column made before it is taken back.
    const std::string tooLong(40, 'r');
    gridell::SetChangeFlag(0);
    platform::MessageBoxRecorder boxes;
    const auto driver = driveWith(choose({"Kept", tooLong}));
    EXPECT_EQ(orvan::SaveResults(*record, {result({{"1"}}), result({{"2"}})}), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1017});
    EXPECT_EQ(namesWhileOpen, (Names{"X", "Label"}));
    EXPECT_EQ(columnNames(), (Names{"X", "Label"}));
    EXPECT_EQ(gridell::GetNcols(), 2);
    EXPECT_EQ(gridell::Status(27), 1);  // the sheet is not marked modified
}

TEST_F(SaveResults, OffersOnlyTheResultsItHasAndLabelsThemFromTheStrings)
{
    bool opened = false;
    const auto driver = driveWith([&opened](platform::DialogSession& session) {
        opened = true;
        for (int i = 0; i < 12; ++i) {
            auto* box = session.dialog().getDlgItem(kBoxes[i]);
            auto* field = session.dialog().getDlgItem(kFields[i]);
            EXPECT_EQ(box->isVisible(), i < 3) << i;
            EXPECT_EQ(field->isVisible(), i < 3) << i;
        }
        EXPECT_EQ(session.text(107), "Duplicate column name.");
        EXPECT_EQ(session.text(141), "Cannot perform analysis.  Data values are all equal.");
        EXPECT_EQ(orvan::framework().application->helpContext(), 6246);
        session.press(platform::kIdCancel);
    });
    const SavedResult offered{1041, 0, 0, {{"1"}}};
    EXPECT_EQ(orvan::SaveResults(*record, {offered, offered, offered}), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(application.helpContext(), 0);

    // A data error, or nothing computed yet: no dialog.
    opened = false;
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(orvan::SaveResults(*record, {}), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1044});
    record->errorMessageId = 1101;
    EXPECT_EQ(orvan::SaveResults(*record, {offered}), 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(columnNames(), (Names{"X", "Label"}));
}

TEST(ColumnNames, NewColumnNameRule)
{
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"Resid_2", true},   {"#count", true},       {"_x", true},   {"a.b?c%d@e$f#", true},
        {"Fit Values", false}, {"Fit ", false},
        {"", false},         {"2nd", false},         {" lead", false}, {"pred-1", false},
        {"x-y z", false},    {"\xC4rger", false},
        {"abcdefghijklmnopqrstuvwxyz012345", true},  // 32 characters
        {"abcdefghijklmnopqrstuvwxyz0123456", false},
        {"abcdefghijklmnopqrstuvwxyz01234-", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvan::CheckColumnName(c.name), c.valid) << c.name;
}

}  // namespace
