/*
 * Lets the user tick results and name their target columns, then makes those columns ready on the
 * data sheet. OK works in two stages: it first matches names with the sheet, checks them and asks
 * about replacing, all without touching the sheet; only then does it add new columns and empty the
 * replaced ones. A refusal at any point leaves the dialog open. The column numbers stay in the
 * members for the caller, and the application's help context is cleared on either way out.
 */
#include "modules/framework/save_results_dialog.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/column_record.h"
#include "records/host_interfaces.h"

namespace modframework {
namespace {

constexpr int kTemplate = 312;
constexpr int kHelpContext = 11259;
constexpr int kAskReplace = 902;
constexpr int kInvalidName = 1017;
constexpr int kDuplicateName = 1041;
constexpr int kTooManyColumns = 1129;
constexpr int kMaxSheetColumns = 256;
constexpr int kNewWidth = 14;
constexpr int kReplacedWidth = 16;
constexpr int kStatusNoSheet = 23;
constexpr int kStatusNotModified = 27;

void setApplicationHelp(int context)
{
    if (records::HostApplication* application = moduleState().application)
        application->setHelpContext(context);
}

bool sameName(std::string_view a, std::string_view b)
{
    // The length test comes first because std::equal reads b as far as a reaches. The casts matter
    // too: tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

CSaveResultsDialog::CSaveResultsDialog() : Dialog(moduleResources(), kTemplate) {}

void ExchangeResultRows(platform::DataExchange& dx, std::span<int> selected, std::span<std::string> targets)
{
    // The shortest of the three lengths ends the loop, so a dialog with twelve rows uses the first
    // twelve of the fourteen control pairs.
    for (std::size_t i = 0; i < selected.size() && i < targets.size() && i < kResultBoxes.size(); ++i) {
        dx.check(kResultBoxes[i], selected[i]);
        dx.text(kResultFields[i], targets[i]);
    }
}

void LabelResultRows(platform::Dialog& dialog, std::span<const std::string> labels, int offered)
{
    for (std::size_t i = 0; i < labels.size() && i < kResultBoxes.size(); ++i) {
        platform::DialogItem* box = dialog.getDlgItem(kResultBoxes[i]);
        platform::DialogItem* field = dialog.getDlgItem(kResultFields[i]);
        if (!box || !field)
            continue;
        // Only the check box takes a label, but a row that is not offered must lose both its
        // controls.
        if (static_cast<int>(i) < offered) {
            box->setText(labels[i]);
        } else {
            box->show(false);
            field->show(false);
        }
    }
}

int CSaveResultsDialog::offered() const
{
    return std::clamp(count, 1, kMaxSavedResults);
}

void CSaveResultsDialog::doDataExchange(platform::DataExchange& dx)
{
    ExchangeResultRows(dx, selected, targets);
}

bool CSaveResultsDialog::onInitDialog()
{
    setApplicationHelp(kHelpContext);
    setHelpContext(kHelpContext);
    Dialog::onInitDialog();
    LabelResultRows(*this, labels, offered());
    return true;
}

void CSaveResultsDialog::onOK()
{
    if (!updateData(true))
        return;
    const std::vector<std::string> names = SheetColumnNames();
    // The sheet's column count also serves as the base for numbering new columns.
    const int existing = static_cast<int>(names.size());
    std::vector<int> chosen;
    std::array<bool, kMaxSavedResults> isNew{};
    int newColumns = 0;
    bool replacing = false;
    for (int i = 0; i < offered(); ++i) {
        const auto r = static_cast<std::size_t>(i);
        if (!selected[r])
            continue;
        targets[r] = TrimBlanks(targets[r]);
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const std::string& name) { return sameName(name, targets[r]); });
        // Columns count from 1, hence the + 1 on the index found. New ones are numbered in row
        // order after the last: with 5 columns on the sheet, the first two new results get 6 and
        // 7. An empty target never matches a column and counts as new.
        if (!targets[r].empty() && found != names.end()) {
            columns[r] = static_cast<int>(found - names.begin()) + 1;
            replacing = true;
        } else {
            columns[r] = existing + ++newColumns;
            isNew[r] = true;
        }
        chosen.push_back(i);
    }
    // Two results of one name would both be written into one column, or make two columns of
    // that name: refused before anything changes.
    for (std::size_t a = 0; a < chosen.size(); ++a)
        for (std::size_t b = a + 1; b < chosen.size(); ++b)
            if (sameName(targets[static_cast<std::size_t>(chosen[a])], targets[static_cast<std::size_t>(chosen[b])])) {
                ShowWarningById(kDuplicateName);
                return;
            }
    // The limit applies to old and new columns together: 250 existing and 7 new make 257 and are
    // refused, while replaced columns add nothing.
    if (existing + newColumns > kMaxSheetColumns) {
        ShowWarningById(kTooManyColumns);
        return;
    }
    if (replacing && AskYesNoById(kAskReplace) != platform::kIdYes)
        return;
    // Only new names are validated, since a replaced column keeps the name it already has on the
    // sheet.
    for (const int i : chosen)
        if (isNew[static_cast<std::size_t>(i)] && !ValidateColumnName(targets[static_cast<std::size_t>(i)])) {
            ShowWarningById(kInvalidName);
            return;
        }

    // New columns first, so that a column the sheet refuses can still be taken back with the
    // ones made before it; then the replaced columns, emptied before they are typed numeric.
    const int wasModified = gridell::Status(kStatusNoSheet) ? -1 : gridell::Status(kStatusNotModified) ? 0 : 1;
    // Numbers of the columns added so far, in order of creation, for takeBack to undo.
    std::vector<int> appended;
    const auto takeBack = [&] {
        // Deleting from the last to the first keeps the remaining numbers valid, because removing
        // a column can only move those after it.
        for (auto column = appended.rbegin(); column != appended.rend(); ++column)
            gridell::DeleteColumn(*column);
        // The additions may have changed the sheet's modified state, so the state noted beforehand
        // is put back; -1 means there was no sheet to note it from.
        if (wasModified >= 0)
            gridell::SetChangeFlag(wasModified);
    };
    for (const int i : chosen) {
        const auto r = static_cast<std::size_t>(i);
        if (!isNew[r])
            continue;
        if (!gridell::AddColumn(targets[r], 'N', kNewWidth, 1)) {
            takeBack();
            ShowWarningById(kInvalidName);
            return;
        }
        // The number planned earlier gives way to the sheet's own count, which is the position of
        // the column just appended.
        columns[r] = gridell::GetNcols();
        appended.push_back(columns[r]);
    }
    for (const int i : chosen) {
        const auto r = static_cast<std::size_t>(i);
        // The short-circuit keeps the order: the type is set only once the column has been
        // emptied.
        if (!isNew[r] && (!gridell::ClearColumn(columns[r]) || !gridell::SetType(columns[r], 'N', kReplacedWidth, 1))) {
            takeBack();
            ShowWarningById(kInvalidName);
            return;
        }
    }
    setApplicationHelp(0);
    endDialog(platform::kIdOk);
}

void CSaveResultsDialog::onCancel()
{
    setApplicationHelp(0);
    Dialog::onCancel();
}

void CSaveResultsDialog::onHelp()
{
    platform::showHelp(kHelpContext, &moduleResources());
}

} // namespace modframework
