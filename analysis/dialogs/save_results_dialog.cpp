#include "analysis/dialogs/save_results_dialog.h"

#include <algorithm>

#include "analysis/dialogs/dialog_support.h"
#include "analysis/framework/warnings.h"
#include "kit/string_helpers.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/name_case.h"
#include "platform/message_box.h"
#include "records/column_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kBoxes[kMaxSavedResults] = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132};
constexpr int kFields[kMaxSavedResults] = {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253, 313};

constexpr CodeHelpContext kHelpContexts[] = {
    {1616, 6203}, {1632, 6246}, {1728, 5747}, {1808, 6261}, {1856, 12721},
    {1888, 6207}, {1904, 5739}, {1920, 5713}, {1930, 5751}, {2682, 13060},
};

constexpr int kMaxSheetColumns = 256;
constexpr int kNameFieldSize = records::kColumnNameLength + 1;
constexpr char kNumeric = 'N';
constexpr int kNewColumnWidth = 14;
constexpr int kReplacedColumnWidth = 16;
// The data sheet's command kinds: no sheet loaded, and a loaded sheet that is not modified.
constexpr int kStatusNoSheet = 23;
constexpr int kStatusNotModified = 27;

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The data sheet's column names, without the blanks around them, in column order.
std::vector<std::string> sheetNames()
{
    std::string buffer;
    const int count = gridell::GetNames(buffer);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        const std::string_view field =
            std::string_view(buffer).substr(static_cast<std::size_t>(k) * kNameFieldSize, kNameFieldSize);
        names.push_back(TrimBlanks(field.substr(0, field.find('\0'))));
    }
    return names;
}

// Column j (from 1) of a result of `columns` columns (0: a single column).
std::string columnName(const std::string& target, int columns, int j)
{
    std::string name = TrimBlanks(target);
    if (columns > 0)
        name = name.substr(0, columns <= 8 ? 8 : 6) + "_" + std::to_string(j);
    return name;
}

int findName(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        if (gridell::sameNameIgnoringCase(names[k], name))
            return static_cast<int>(k);
    return -1;
}

struct PlannedColumn {
    int result;
    std::string name;
    int column;  // an existing column's number; for a new one, its number once appended
    bool isNew;
};

// Takes back the columns appended so far, last first, and the sheet's modified flag with them.
void removeAppended(const std::vector<PlannedColumn>& plan, std::size_t appended, int wasModified)
{
    std::vector<int> columns;
    for (const auto& planned : plan)
        if (planned.isNew && columns.size() < appended)
            columns.push_back(planned.column);
    std::sort(columns.rbegin(), columns.rend());
    for (int column : columns)
        gridell::DeleteColumn(column);
    if (wasModified >= 0)
        gridell::SetChangeFlag(wasModified);
}

}  // namespace

bool CheckColumnName(std::string_view name)
{
    // The column takes the whole name, so every character counts: a blank or a name longer
    // than the column's name slot is refused rather than cut.
    if (name.empty() || name.size() > static_cast<std::size_t>(records::kColumnNameLength) ||
        !(isAsciiLetter(name.front()) || name.front() == '_' || name.front() == '#'))
        return false;
    const std::string_view rest = name.substr(1);
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        return isAsciiLetter(c) || (c >= '0' && c <= '9') || std::string_view("_@#$%?.").find(c) != std::string_view::npos;
    });
}

int saveResultsHelpContext(int code)
{
    return findHelpContext(kHelpContexts, code);
}

CSaveResultsDialog::CSaveResultsDialog() : Dialog(programDialogResources(), ids::kSaveResultsDialog) {}

int CSaveResultsDialog::offered() const
{
    return std::clamp(m_nItems, 1, kMaxSavedResults);
}

void CSaveResultsDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < kMaxSavedResults; ++i) {
        dx.check(kBoxes[i], m_bSave[i]);
        dx.text(kFields[i], m_strTarget[i]);
    }
}

bool CSaveResultsDialog::onInitDialog()
{
    if (const int context = saveResultsHelpContext(m_nProcCode)) {
        setHelpContext(context);
        SetApplicationHelpContext(context);
    }
    Dialog::onInitDialog();
    for (int i = 0; i < kMaxSavedResults; ++i) {
        platform::DialogItem* box = getDlgItem(kBoxes[i]);
        platform::DialogItem* field = getDlgItem(kFields[i]);
        if (!box || !field)
            continue;
        if (i < offered()) {
            box->setText(m_strLabel[static_cast<std::size_t>(i)]);
        } else {
            box->show(false);
            field->show(false);
        }
    }
    return true;
}

void CSaveResultsDialog::onOK()
{
    if (!updateData(true))
        return;
    const std::vector<std::string> names = sheetNames();
    const int existing = static_cast<int>(names.size());

    // Every column of every chosen result, matched by name with the sheet's columns.
    std::vector<PlannedColumn> plan;
    int newColumns = 0;
    bool replacing = false;
    for (int i = 0; i < offered(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (!m_bSave[index])
            continue;
        const int columns = std::max(0, m_nColumnCount[index]);
        for (int j = 1; j <= std::max(1, columns); ++j) {
            std::string name = columnName(m_strTarget[index], columns, j);
            // A result without a name never takes an existing column; the name check refuses it.
            const int found = TrimBlanks(m_strTarget[index]).empty() ? -1 : findName(names, name);
            if (found >= 0)
                replacing = true;
            else
                ++newColumns;
            plan.push_back({i, std::move(name), found >= 0 ? found + 1 : existing + newColumns, found < 0});
        }
    }

    // Two targets of one name would write into one column, or make two columns of that name.
    for (std::size_t a = 0; a < plan.size(); ++a)
        for (std::size_t b = a + 1; b < plan.size(); ++b)
            if (!plan[a].name.empty() && gridell::sameNameIgnoringCase(plan[a].name, plan[b].name)) {
                ShowWarningById(ids::kDuplicateColumnName);
                return;
            }
    if (existing + newColumns > kMaxSheetColumns) {
        ShowWarningById(ids::kTooManyColumns);
        return;
    }
    if (replacing && AskYesNoById(ids::kAskReplaceTargets) != platform::kIdYes)
        return;
    for (const auto& planned : plan)
        if (planned.isNew && !CheckColumnName(TrimBlanks(m_strTarget[static_cast<std::size_t>(planned.result)]))) {
            ShowWarningById(ids::kInvalidColumnName);
            return;
        }

    // New columns first, so that a refusal can still be taken back completely; then the
    // replaced columns, emptied before they are typed numeric, since a column of texts cannot
    // be retyped.
    const int wasModified = gridell::Status(kStatusNoSheet) ? -1 : gridell::Status(kStatusNotModified) ? 0 : 1;
    std::size_t appended = 0;
    for (auto& planned : plan) {
        if (!planned.isNew)
            continue;
        if (!gridell::AddColumn(planned.name, kNumeric, kNewColumnWidth, 1)) {
            removeAppended(plan, appended, wasModified);
            ShowWarningById(ids::kInvalidColumnName);
            return;
        }
        planned.column = gridell::GetNcols();
        ++appended;
    }
    for (const auto& planned : plan) {
        if (planned.isNew)
            continue;
        if (!gridell::ClearColumn(planned.column) ||
            !gridell::SetType(planned.column, kNumeric, kReplacedColumnWidth, 1)) {
            removeAppended(plan, appended, wasModified);
            ShowWarningById(ids::kInvalidTypeChange);
            return;
        }
    }

    for (auto& columns : m_targetColumns)
        columns.clear();
    for (const auto& planned : plan)
        m_targetColumns[static_cast<std::size_t>(planned.result)].push_back(planned.column);
    for (std::size_t i = 0; i < kMaxSavedResults; ++i)
        if (!m_targetColumns[i].empty())
            m_nTargetColumn[i] = m_targetColumns[i].front();
    SetApplicationHelpContext(0);
    endDialog(platform::kIdOk);
}

void CSaveResultsDialog::onCancel()
{
    SetApplicationHelpContext(0);
    Dialog::onCancel();
}

void CSaveResultsDialog::onHelp()
{
    ShowDialogHelp(saveResultsHelpContext(m_nProcCode));
}

}  // namespace orvan
