/*
 * Prepares the data sheet, application object and analysis record that dialog tests work on, and
 * wraps the callback that operates dialogs in place of a user. SetUp points process-wide state at
 * members of the test object, so TearDown has to unhook them before those members are destroyed.
 * Column helpers write through the sheet's export functions and read back through the name buffer
 * or the attached grid.
 */
#include "tests/analysis/dialog_fixture.h"

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"

namespace orvan::test {

void DialogTest::SetUp()
{
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    framework().application = &application;
    record = openAnalysisRecord(casebook);
    // A fatal failure here makes GoogleTest skip the test body, so tests may use the record
    // without a null check.
    ASSERT_NE(record, nullptr);
}

void DialogTest::TearDown()
{
    framework().application = nullptr;
    framework().currentRecord = nullptr;
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    FrameworkTest::TearDown();
}

platform::ScopedDialogDriver DialogTest::driveWith(std::function<void(platform::DialogSession&)> drive)
{
    return driveDialogs(std::move(drive));
}

platform::ScopedDialogDriver driveDialogs(std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    driver.timeout = std::chrono::milliseconds(200);
    driver.onTimeout = [](const std::string& message) { ADD_FAILURE() << message; };
    return platform::ScopedDialogDriver(std::move(driver));
}

void DialogTest::addColumn(std::string_view name, const std::vector<std::string>& texts, char type)
{
    ASSERT_EQ(gridell::AddColumn(name, type, 13, 1), 1);
    // AddColumn appends, so the new column count is also the new column's one-based number.
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    gridell::SetLength(column, static_cast<int>(texts.size()), 0);
    for (std::size_t row = 0; row < texts.size(); ++row)
        gridell::MySSSetData(column, static_cast<int>(row + 1), texts[row]);
    gridell::UntieFile();
}

std::vector<std::string> DialogTest::columnNames() const
{
    std::string buffer;
    const int count = gridell::GetNames(buffer);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        // Names sit in slots of 33 characters, 32 of them the padded name: the third name (k = 2)
        // starts at 66.
        std::string name = buffer.substr(static_cast<std::size_t>(k) * 33, 32);
        // For an all-blank name the search gives npos, and npos + 1 wraps to 0, which leaves an
        // empty string.
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> DialogTest::cells(int column) const
{
    std::vector<std::string> texts;
    for (int row = 1; row <= gridell::GetNrows(); ++row)
        texts.push_back(grid.cellText(column, row));
    // The sheet may have more rows than this column has values. Only trailing blanks go: "1", "",
    // "3", "" gives three texts.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

}  // namespace orvan::test
