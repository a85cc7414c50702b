/*
 * Turns the user's choices into an open connection, a table with chosen columns and the text of a
 * row condition. Each dialog fills its lists when it opens, reacts to clicks in onCommand and
 * leaves its answer in public members that the caller reads once it has closed. Lists and vectors
 * are filled in the same order, because a list position serves directly as a vector index. Driver
 * text is converted before it is shown, and the connection text is converted back before
 * connecting.
 */
#include "dbquery/query_dialogs.h"

#include <algorithm>
#include <utility>

#include "dbquery/query_plan.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "records/host_interfaces.h"

namespace querin {

namespace {

const platform::ResourceModule& adelmo()
{
    return platform::loadResourceModule("ADELMO");
}

constexpr platform::StringId kChooseSource{1382};
// Both ends are included, 28 ids in all; an id whose string is empty adds no entry to the function
// list.
constexpr int kFirstFunctionString = 1354;
constexpr int kLastFunctionString = 1381;

// The keypad and operator buttons of the row-condition dialog and what each inserts.
constexpr std::pair<int, const char*> kKeypad[] = {
    {1324, "7"}, {1325, "8"}, {1326, "9"},     {1327, "4"},    {1328, "5"},     {1329, "6"},  {1330, "1"},
    {1331, "2"}, {1332, "3"}, {1333, "0"},     {1334, "."},    {1335, "**"},    {1336, "+"},  {1337, "-"},
    {1338, "*"}, {1339, "/"}, {1340, " And "}, {1341, " Or "}, {1353, " Not "}, {1342, "("},  {1343, ")"},
    {1344, "="}, {1345, "<"}, {1346, "<="},    {1347, "<>"},   {1348, ">"},     {1349, ">="},
};

// A value for a connection string attribute, braced so that ";" and "}" inside it stay its own.
std::string bracedValue(std::string_view value)
{
    // Only the closing brace needs doubling: a}b;c becomes {a}}b;c}.
    std::string result = "{";
    for (char c : value) {
        result += c;
        if (c == '}')
            result += '}';
    }
    return result + "}";
}

} // namespace

DataSourceDialog::DataSourceDialog() : Dialog(adelmo(), kDataSourceTemplate) {}

bool DataSourceDialog::onInitDialog()
{
    const bool result = Dialog::onInitDialog();
    // onCommand uses the list position as an index into sources_, so the list must keep this
    // order.
    sources_ = listDataSources();
    if (platform::DialogItem* list = getDlgItem(kSourceList))
        for (const DataSource& source : sources_)
            list->addString(sheetText(source.name) +
                            (source.description.empty() ? "" : " - " + sheetText(source.description)));
    return result;
}

// A single click only fills in the connection text, which the user may still extend; a double
// click connects as well.
void DataSourceDialog::onCommand(int id, platform::Notification code)
{
    if (id != kSourceList ||
        (code != platform::Notification::SelChange && code != platform::Notification::DoubleClicked))
        return;
    const int index = getDlgItem(kSourceList)->curSel();
    if (index < 0 || index >= static_cast<int>(sources_.size()))
        return;
    // Has to come before onOK, which reads the connection text back from this field. Whatever was
    // typed there is replaced.
    getDlgItem(kConnectionEdit)->setText("DSN=" + sheetText(sources_[static_cast<std::size_t>(index)].name) + ";");
    if (code == platform::Notification::DoubleClicked)
        onOK();
}

// Builds the connection string, tries it and closes the dialog only with an open connection in the
// member. Every failure returns with the dialog still up and the fields as the user left them.
void DataSourceDialog::onOK()
{
    std::string text = getDlgItem(kConnectionEdit)->text();
    if (text.find_first_not_of(" \t") == std::string::npos) {
        platform::showMessageBox(adelmo().loadString(kChooseSource), adelmo().loadString(platform::StringId{1306}),
                                 platform::kMbOk | platform::kMbIconExclamation, kChooseSource.value);
        return;
    }
    std::string connectionString = driverText(text);
    const std::string password = getDlgItem(kPasswordEdit)->text();
    // An empty password adds no PWD attribute, so one typed into the connection text still counts.
    // Otherwise DSN=Sales with the password a;b becomes DSN=Sales;PWD={a;b}; with the missing
    // separator supplied.
    if (!password.empty()) {
        if (!connectionString.empty() && connectionString.back() != ';')
            connectionString += ';';
        connectionString += "PWD=" + bracedValue(driverText(password)) + ";";
    }
    std::string error;
    {
        platform::WaitCursor wait;
        connection = OdbcConnection::open(connectionString, error);
    }
    // The connection string with its password goes no further than the driver.
    std::fill(connectionString.begin(), connectionString.end(), '\0');
    if (!connection) {
        platform::showMessageBox(sheetText(error), adelmo().loadString(platform::StringId{1306}),
                                 platform::kMbOk | platform::kMbIconExclamation);
        return;
    }
    // Reached only on success; after a failed attempt the password stays in the field for the next
    // try.
    getDlgItem(kPasswordEdit)->setText("");
    endDialog(platform::kIdOk);
}

CQueryTableDialog::CQueryTableDialog(OdbcConnection& connection, std::vector<TableName> tables)
    : Dialog(adelmo(), kTableTemplate), connection_(connection), tables_(std::move(tables))
{
}

bool CQueryTableDialog::onInitDialog()
{
    const bool result = Dialog::onInitDialog();
    platform::DialogItem* combo = getDlgItem(kTableCombo);
    for (const TableName& table : tables_)
        combo->addString(sheetText(table.name));
    // With the default of 0 the first table's columns are loaded at once; an empty table list
    // selects and loads nothing.
    if (chosenTable >= 0 && chosenTable < static_cast<int>(tables_.size())) {
        combo->setCurSel(chosenTable);
        loadColumns(chosenTable);
    }
    return result;
}

// Expects a valid index into tables_. A successful read makes every column available and drops the
// earlier choice, since its indexes belonged to the previous columns.
void CQueryTableDialog::loadColumns(int table)
{
    std::string error;
    auto found = connection_.columns(tables_[static_cast<std::size_t>(table)], error);
    if (!found)
        return;
    columns = std::move(*found);
    available_.clear();
    chosen_.clear();
    getDlgItem(kAvailableList)->resetContent();
    getDlgItem(kChosenList)->resetContent();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        available_.push_back(static_cast<int>(i));
        getDlgItem(kAvailableList)->addString(columnListing(columns[i]));
    }
}

void CQueryTableDialog::move(int from, int to, std::vector<int>& source, std::vector<int>& target)
{
    platform::DialogItem* list = getDlgItem(from);
    const int index = list->curSel();
    if (index < 0 || index >= static_cast<int>(source.size()))
        return;
    const int column = source[static_cast<std::size_t>(index)];
    source.erase(source.begin() + index);
    list->deleteString(index);
    target.push_back(column);
    getDlgItem(to)->addString(columnListing(columns[static_cast<std::size_t>(column)]));
}

void CQueryTableDialog::onCommand(int id, platform::Notification code)
{
    if (id == kTableCombo && code == platform::Notification::SelChange) {
        const int index = getDlgItem(kTableCombo)->curSel();
        if (index >= 0 && index < static_cast<int>(tables_.size())) {
            chosenTable = index;
            loadColumns(index);
        }
    } else if (id == kAvailableList && code == platform::Notification::DoubleClicked) {
        move(kAvailableList, kChosenList, available_, chosen_);
    } else if (id == kChosenList && code == platform::Notification::DoubleClicked) {
        move(kChosenList, kAvailableList, chosen_, available_);
    }
}

void CQueryTableDialog::onOK()
{
    // No selection (-1) counts as the first table. With an empty table list this is still 0, so
    // the caller has to test tables() before indexing.
    chosenTable = std::max(getDlgItem(kTableCombo)->curSel(), 0);
    // The order in which columns were moved across is kept and becomes their order in
    // chosenColumns.
    chosenColumns = chosen_;
    endDialog(platform::kIdOk);
}

CQueryRowsDialog::CQueryRowsDialog(records::HostApplication* application, std::string quote)
    : Dialog(adelmo(), kRowsTemplate), application_(application), quote_(std::move(quote))
{
}

bool CQueryRowsDialog::onInitDialog()
{
    // The application pointer may be null. The help context set here is put back to 0 by both onOK
    // and onCancel.
    if (application_)
        application_->setHelpContext(kRowsHelpContext);
    const bool result = Dialog::onInitDialog();
    for (const std::string& name : columnNames)
        getDlgItem(kColumnNamesList)->addString(name);
    for (int id = kFirstFunctionString; id <= kLastFunctionString; ++id) {
        const std::string function = adelmo().loadString(platform::StringId{id});
        if (!function.empty())
            getDlgItem(kFunctionsList)->addString(function);
    }
    if (captionFlag == 0)
        setCaption("Query Database (ODBC) - Use Rows");
    return result;
}

// Ties the edit field to condition; the updateData(true) calls in onOK and onCancel use this to
// fetch the typed text.
void CQueryRowsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kConditionEdit, condition);
}

// Replaces the selected text, or inserts at the caret when nothing is selected, then returns the
// focus from the button or list to the edit.
void CQueryRowsDialog::insert(const std::string& text)
{
    platform::DialogItem* edit = getDlgItem(kConditionEdit);
    edit->replaceSelection(text);
    focusKeepingCaret();
}

void CQueryRowsDialog::focusKeepingCaret()
{
    // Focus alone would select the whole condition, and the next insertion would replace it.
    platform::DialogItem* edit = getDlgItem(kConditionEdit);
    // Read before the focus moves, because afterwards the old selection would be lost.
    const auto [start, end] = edit->editSelection();
    edit->setFocus();
    edit->setEditSelection(start, end);
}

void CQueryRowsDialog::onCommand(int id, platform::Notification code)
{
    for (const auto& [button, text] : kKeypad)
        if (id == button && code == platform::Notification::Clicked) {
            insert(text);
            return;
        }
    if (id == kColumnNamesList && code == platform::Notification::DoubleClicked) {
        platform::DialogItem* list = getDlgItem(kColumnNamesList);
        // Quoted here because the condition enters the statement as typed: with a double quote as
        // the driver's character, Order Date is inserted as "Order Date".
        if (const int index = list->curSel(); index >= 0)
            insert(quoteIdentifier(list->itemText(index), quote_));
    } else if (id == kFunctionsList && code == platform::Notification::DoubleClicked) {
        platform::DialogItem* list = getDlgItem(kFunctionsList);
        if (const int index = list->curSel(); index >= 0)
            insert("{fn " + list->itemText(index) + "}");
    } else if (id == kDeleteButton && code == platform::Notification::Clicked) {
        platform::DialogItem* edit = getDlgItem(kConditionEdit);
        const auto [start, end] = edit->editSelection();
        // Without a selection the button removes the character after the caret, by selecting it
        // first. In "ab", line break, "cd", a caret at 1 selects b; at 2 the limit is also 2, so
        // nothing is selected and the replacement below changes nothing.
        if (start == end) {
            const std::string text = edit->text();
            // Only within the caret's line: at a line's end nothing goes.
            const std::size_t lineEnd = text.find("\r\n", static_cast<std::size_t>(start));
            const auto limit = static_cast<int>(lineEnd == std::string::npos ? text.size() : lineEnd);
            if (start < limit)
                edit->setEditSelection(start, start + 1);
        }
        edit->replaceSelection("");
        focusKeepingCaret();
    } else if (id == kRowsHelp && code == platform::Notification::Clicked) {
        onHelp();
    }
}

void CQueryRowsDialog::onHelp()
{
    platform::showHelp(kRowsHelpContext, &adelmo());
}

void CQueryRowsDialog::onOK()
{
    // If the exchange fails the dialog stays open, so the help context must not be reset before
    // this point.
    if (!updateData(true))
        return;
    if (application_)
        application_->setHelpContext(0);
    endDialog(platform::kIdOk);
}

void CQueryRowsDialog::onCancel()
{
    // The condition goes back whatever the outcome.
    updateData(true);
    if (application_)
        application_->setHelpContext(0);
    Dialog::onCancel();
}

} // namespace querin
