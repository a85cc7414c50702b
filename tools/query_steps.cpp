/*
 * Runs Database Query and answers its dialogs from the run's options. runQuery sends the menu
 * command to the data-sheet window while a QueryDialogs object is installed as the dialog driver;
 * drive answers each dialog by its template number and leaves flags that outcome turns into a
 * status. The object has to live until the command has settled and outcome has been read.
 */
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/dialog.h"
#include "platform/text_encoding.h"
#include "records/program_commands.h"
#include "shell/data_sheet_window.h"
#include "shell/shell_state.h"
#include "tools/run_steps.h"

namespace orvan::run {
namespace {

// Database Query as a user answers it: the connection string typed, the table and columns
// chosen by name, the row condition typed. A condition the data source rejects brings the
// row dialog back; the run then cancels it and ends with the rejection's message.
class QueryDialogs {
public:
    // The installed driver holds this object and failed_, which is why the object can be neither
    // copied nor moved.
    explicit QueryDialogs(const RunOptions& options)
        : options_(options), previous_(platform::setDialogDriver(
                                 guardedDriver([this](platform::DialogSession& session) { drive(session); }, failed_)))
    {
    }
    // Puts the former driver back, so that later dialogs no longer reach this object.
    ~QueryDialogs() { platform::setDialogDriver(std::move(previous_)); }
    QueryDialogs(const QueryDialogs&) = delete;
    QueryDialogs& operator=(const QueryDialogs&) = delete;

    int outcome(std::ostream& err) const
    {
        if (failed_) {
            err << "orvan-run: --query: " << *failed_ << '\n';
            return kRunFileOrUsageError;
        }
        // Tested before queried_, because the first row condition sets queried_ even when the data
        // source goes on to reject it.
        if (rejected_)
            return kRunInputRefused;
        if (!queried_) {
            err << "orvan-run: --query: no rows were read\n";
            return kRunFileOrUsageError;
        }
        return kRunDone;
    }

private:
    // The dialogs take code page 1252; a character it lacks throws, so no altered name is ever
    // looked up.
    static std::string programText(const std::string& text)
    {
        auto converted = platform::utf8ToCp1252(text);
        if (!converted)
            throw std::invalid_argument("a character of \"" + text + "\" cannot be held");
        return *converted;
    }
    // The first match wins. With listing set, "Dose" also matches an entry that starts with "Dose
    // (", but not "Dose2 (".
    static int indexOf(platform::DialogItem& list, const std::string& text, bool listing)
    {
        for (int i = 0; i < list.count(); ++i) {
            const std::string item = list.itemText(i);
            if (item == text || (listing && item.rfind(text + " (", 0) == 0))
                return i;
        }
        throw std::invalid_argument("no entry \"" + platform::cp1252ToUtf8(text) + "\"");
    }
    void drive(platform::DialogSession& session)
    {
        platform::Dialog& dialog = session.dialog();
        switch (session.templateId()) {
        case 1270:
            session.setText(1272, programText(*options_.query));
            session.press(platform::kIdOk);
            if (session.isOpen())
                throw std::invalid_argument("the connection failed");
            return;
        case 1259:
            // The table is selected first, so the columns are looked up in the list as it stands
            // after that choice.
            if (!options_.queryTable.empty())
                session.selectItem(1011, indexOf(*dialog.getDlgItem(1011), programText(options_.queryTable), false));
            for (const std::string& column : options_.queryColumns)
                session.doubleClickItem(1260, indexOf(*dialog.getDlgItem(1260), programText(column), true));
            session.press(platform::kIdOk);
            return;
        case 1262:
            // The first showing gets the condition; a second one means it was rejected.
            if (rowsShown_++ > 0) {
                rejected_ = true;
                session.press(platform::kIdCancel);
                return;
            }
            session.setText(1263, programText(options_.queryCondition));
            session.press(platform::kIdOk);
            queried_ = true;
            return;
        default:
            throw std::invalid_argument("unexpected dialog " + std::to_string(session.templateId()));
        }
    }

    const RunOptions& options_;
    int rowsShown_ = 0;
    bool queried_ = false;
    bool rejected_ = false;
    std::optional<std::string> failed_;
    // Declared after failed_, because its initializer installs a driver that refers to failed_,
    // which must already be constructed.
    platform::DialogDriver previous_;
};

} // namespace

int runQuery(const RunOptions& options, std::ostream& err)
{
    CVxSSFrame* frame = shell().dataSheetFrame;
    if (!frame)
        return kRunFileOrUsageError;
    const QueryDialogs dialogs(options);
    frame->routeCommand(commands::kDatabaseQuery);
    settle();
    return dialogs.outcome(err);
}

} // namespace orvan::run
