/*
 * Fills a small data sheet and replaces two framework hooks, so that input dialogs can be run and
 * their requests inspected. SetUp installs the hooks; while run drives a dialog, each hook call is
 * logged in the fixture and then answered, a field check by the real evaluator and an expression
 * edit by preset members. TearDown removes the hooks again. The list helpers read a session's
 * column list so a test can select by name.
 */
#include "tests/analysis/input_dialog_fixture.h"

#include "analysis/framework/warnings.h"
#include "kit/string_helpers.h"
#include "datasheet/expression_exports.h"

namespace orvan::test {

namespace {

constexpr int kBlankField = 1019;
constexpr int kNotNumeric = 1022;

// What the Casebook view's check does with a field: a blank one passes only where blanks are
// allowed, anything else is evaluated (the evaluator reports its own failures), and a result
// of characters passes only where character columns are allowed.
int checkLikeTheCasebookView(int field, const std::string& text, int blankAllowed, int charactersAllowed)
{
    // Only a zero-length text counts as blank; one made of spaces goes on to the evaluator.
    if (text.empty()) {
        if (!blankAllowed)
            ShowWarningFormatted(kBlankField, {field});
        return blankAllowed;
    }
    if (!gridell::SetupTheData(text))
        return 0;
    // The type is read before SendTheData is called, and judged after it, so a refused character
    // result makes that call too.
    const char type = static_cast<char>(gridell::GetTheInfo(1));
    if (gridell::GetTheInfo(3) < 0) {
        records::SheetValue unused;
        gridell::SendTheData(0, unused);
    }
    if (type == 'C' && !charactersAllowed) {
        ShowWarningFormatted(kNotNumeric, {field});
        return 0;
    }
    return 1;
}

} // namespace

void InputDialogTest::SetUp()
{
    DialogTest::SetUp();
    addColumn("mpg", {"21", "22.8", "18.7", "30.4"});
    addColumn("weight", {"2620", "2320", "3440", "1615"});
    addColumn("make", {"Mazda", "Datsun", "Hornet", "Honda"}, 'C');
    addColumn("cyl", {"6", "4", "8", "4"});
    framework().checkVariableField = [this](int field, const std::string& text, int blank, int characters) {
        // Logged before the verdict, so refused fields appear in checks as well.
        checks.push_back({field, text, blank, characters});
        return checkLikeTheCasebookView(field, text, blank, characters);
    };
    framework().editExpression = [this](std::string& expression) {
        // The copy is taken before the overwrite below, so edited holds the text as handed over,
        // even when the edit is declined.
        edited.push_back(expression);
        if (!transformAccepted)
            return 0;
        expression = transformResult;
        return 1;
    };
}

void InputDialogTest::TearDown()
{
    // Both hooks capture this, so they must not outlive the fixture.
    framework().checkVariableField = nullptr;
    framework().editExpression = nullptr;
    DialogTest::TearDown();
}

int InputDialogTest::run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
{
    // The named local keeps the driver alive until doModal returns; a discarded temporary would be
    // destroyed before the dialog ran.
    const auto driver = driveWith(std::move(drive));
    return dialog.doModal();
}

int InputDialogTest::listIndex(platform::DialogSession& session, const std::string& name)
{
    const auto names = listNames(session);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    // This failure does not stop the test, so the caller goes on with -1.
    ADD_FAILURE() << "no column " << name << " in the list";
    return -1;
}

std::vector<std::string> InputDialogTest::listNames(platform::DialogSession& session)
{
    platform::DialogItem* list = session.dialog().getDlgItem(kColumnList);
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i)
        names.push_back(TrimBlanks(list->itemText(i)));
    return names;
}

} // namespace orvan::test
