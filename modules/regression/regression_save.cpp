#include "modules/regression/regression_save.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "modules/framework/save_results_dialog.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/column_record.h"
#include "records/host_interfaces.h"

namespace briskel {
namespace {

namespace mf = modframework;

constexpr int kTemplate = 312;
constexpr int kAskReplace = 902;
constexpr int kInvalidName = 1017;
constexpr int kDuplicateName = 1041;
constexpr int kTooManyColumns = 1129;
constexpr int kHelpNotAvailable = 1003;
constexpr int kNewWidth = 14;
constexpr int kReplacedWidth = 16;
constexpr int kStatusNoSheet = 23;
constexpr int kStatusNotModified = 27;

void setApplicationHelp(int context)
{
    if (records::HostApplication* application = mf::moduleState().application)
        application->setHelpContext(context);
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::vector<std::string> SavedColumnNames(const std::string& target, int count)
{
    const std::string name = mf::TrimBlanks(target);
    if (count <= 0)
        return {name};
    const std::string stem = name.substr(0, count <= 8 ? 8 : 6);
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k)
        names.push_back(stem + "_" + std::to_string(k));
    return names;
}

CRegressionSaveResultsDlg::CRegressionSaveResultsDlg() : Dialog(mf::moduleResources(), kTemplate) {}

int CRegressionSaveResultsDlg::helpContextOf(int procedure)
{
    switch (procedure) {
    case 2714:
        return 40085;
    case 2730:
        return 40236;
    case 2746:
        return 40284;
    case 2762:
        return 40310;
    case 2778:
        return 40404;
    case 2794:
        return 40463;
    case 2810:
        return 40553;
    default:
        return 0;
    }
}

int CRegressionSaveResultsDlg::offered() const
{
    return std::clamp(count, 1, kMaxRegressionResults);
}

void CRegressionSaveResultsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeResultRows(dx, selected, targets);
}

bool CRegressionSaveResultsDlg::onInitDialog()
{
    if (const int context = helpContextOf(procedure); context != 0) {
        setApplicationHelp(context);
        setHelpContext(context);
    }
    Dialog::onInitDialog();
    mf::LabelResultRows(*this, labels, offered());
    return true;
}

void CRegressionSaveResultsDlg::onOK()
{
    if (!updateData(true))
        return;
    const std::vector<std::string> names = mf::SheetColumnNames();
    const int existing = static_cast<int>(names.size());
    // Every column of every chosen result: its name and the existing column it names (0: new).
    struct Planned {
        int result;
        std::string name;
        int column;
    };
    std::vector<Planned> plan;
    std::vector<int> chosen;
    int newColumns = 0;
    bool replacing = false;
    for (int i = 0; i < offered(); ++i) {
        const auto r = static_cast<std::size_t>(i);
        if (!selected[r])
            continue;
        targets[r] = mf::TrimBlanks(targets[r]);
        chosen.push_back(i);
        bool first = true;
        for (const std::string& name : SavedColumnNames(targets[r], columnCounts[r])) {
            const auto found = std::find_if(names.begin(), names.end(),
                                            [&](const std::string& sheet) { return sameName(sheet, name); });
            int column = 0;
            if (!name.empty() && found != names.end()) {
                column = static_cast<int>(found - names.begin()) + 1;
                replacing = true;
            } else {
                ++newColumns;
            }
            if (first)
                columns[r] = column != 0 ? column : existing + newColumns;
            first = false;
            plan.push_back({i, name, column});
        }
    }
    // Two columns of one name would be written over each other, or made twice: refused before
    // anything changes.
    for (std::size_t a = 0; a < plan.size(); ++a)
        for (std::size_t b = a + 1; b < plan.size(); ++b)
            if (sameName(plan[a].name, plan[b].name)) {
                mf::ShowWarningById(kDuplicateName);
                return;
            }
    if (existing + newColumns > kMaxSheetColumns) {
        mf::ShowWarningById(kTooManyColumns);
        return;
    }
    if (replacing && mf::AskYesNoById(kAskReplace) != platform::kIdYes)
        return;
    for (const int i : chosen)
        if (columns[static_cast<std::size_t>(i)] > existing &&
            !mf::ValidateColumnName(targets[static_cast<std::size_t>(i)])) {
            mf::ShowWarningById(kInvalidName);
            return;
        }

    // New columns first, so that a column the sheet refuses can still be taken back with the
    // ones made before it; then the replaced columns, emptied before they are typed numeric.
    const int wasModified = gridell::Status(kStatusNoSheet) ? -1 : gridell::Status(kStatusNotModified) ? 0 : 1;
    std::vector<int> appended;
    const auto takeBack = [&] {
        for (auto column = appended.rbegin(); column != appended.rend(); ++column)
            gridell::DeleteColumn(*column);
        if (wasModified >= 0)
            gridell::SetChangeFlag(wasModified);
    };
    for (auto& list : allColumns)
        list.clear();
    for (Planned& planned : plan) {
        if (planned.column != 0)
            continue;
        if (!mf::ValidateColumnName(planned.name) || !gridell::AddColumn(planned.name, 'N', kNewWidth, 1)) {
            takeBack();
            mf::ShowWarningById(kInvalidName);
            return;
        }
        planned.column = gridell::GetNcols();
        appended.push_back(planned.column);
    }
    for (const Planned& planned : plan) {
        if (std::find(appended.begin(), appended.end(), planned.column) == appended.end() &&
            (!gridell::ClearColumn(planned.column) || !gridell::SetType(planned.column, 'N', kReplacedWidth, 1))) {
            takeBack();
            mf::ShowWarningById(kInvalidName);
            return;
        }
    }
    for (const Planned& planned : plan) {
        auto& list = allColumns[static_cast<std::size_t>(planned.result)];
        if (list.empty())
            columns[static_cast<std::size_t>(planned.result)] = planned.column;
        list.push_back(planned.column);
    }
    setApplicationHelp(0);
    endDialog(platform::kIdOk);
}

void CRegressionSaveResultsDlg::onCancel()
{
    setApplicationHelp(0);
    Dialog::onCancel();
}

void CRegressionSaveResultsDlg::onHelp()
{
    if (const int context = helpContextOf(procedure); context != 0)
        platform::showHelp(context, &mf::moduleResources());
    else
        mf::ShowWarningById(kHelpNotAvailable);
}

} // namespace briskel
