#include "analysis/dialogs/item_options_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "analysis/dialogs/dialog_support.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "platform/message_box.h"
#include "records/customer_module.h"
#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

namespace ma = records::module_analyses;
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstBox = 107;
constexpr int kAllButton = 376;
// Calibration Models keeps seven tabular names before its one graphical name.
constexpr int kCalibrationModels = ma::kCalibrationCode;

struct ItemOptionsHelp {
    int code;
    int tabular;
    int graphical;  // 0: none
};

// The modules' analyses; the program's own take theirs from their descriptors.
constexpr ItemOptionsHelp kHelpContexts[] = {
    {ma::kUncensoredCode, 42653, 42654},
    {ma::kParetoCode, 7518, 7516},
    {ma::kCapabilityCode, 7530, 7560},
    {ma::kXbarRChartCode, 7580, 7614},
    {ma::kXbarSChartCode, 7650, 7657},
    {ma::kXbarS2ChartCode, 7664, 7672},
    {ma::kIndividualsChartCode, 7681, 7697},
    {ma::kPChartCode, 8004, 8012},
    {ma::kNpChartCode, 8023, 8029},
    {ma::kUChartCode, 8039, 8045},
    {ma::kCChartCode, 8054, 8061},
    {ma::kMovingAverageChartCode, 8070, 8079},
    {ma::kEwmaChartCode, 8089, 8097},
    {ma::kCusumChartCode, 8106, 8115},
    {ma::kMultivariateChartCode, 8232, 8239},
    {ma::kGageSetupCode, 8160, 0},
    {ma::kQualityCustomChartCode, 8220, 8222},
    {ma::kEwmaIndividualsCode, 8135, 8140},
    {ma::kCusumIndividualsCode, 8145, 8150},
    {ma::kMovingAverageIndividualsCode, 8124, 8130},
    {ma::kGageRangeCode, 8210, 8212},
    {ma::kGageAverageRangeCode, 8175, 8183},
    {ma::kTimeDescribeCode, 9006, 9014},
    {ma::kSmoothingCode, 9083, 9086},
    {ma::kForecastingCode, 9143, 9151},
    {ma::kDecompositionCode, 9110, 9114},
    {ma::kGageAnovaCode, 8197, 8203},
    {ma::kScreeningDesignCode, 11041, 11046},
    {ma::kResponseSurfaceDesignCode, 11076, 0},
    {ma::kMixtureDesignCode, 11100, 0},
    {ma::kExperimentCode, 11111, 11118},
    {ma::kMixtureExperimentCode, 11226, 11231},
    {ma::kClusterCode, 12502, 12503},
    {ma::kFactorCode, 12519, 12520},
    {ma::kPrincipalComponentsCode, 12540, 12541},
    {ma::kCanonicalCode, 12581, 12582},
    {ma::kDiscriminantCode, 12562, 12563},
    {ma::kPolynomialCode, 13087, 13098},
    {ma::kVarianceComponentsCode, 13069, 13072},
    {ma::kOneSampleTestsCode, 13038, 13041},
    {ma::kTwoSampleTestsCode, 13062, 13065},
    {ma::kOneSampleSizeCode, 13045, 13048},
    {ma::kTwoSampleSizeCode, 13081, 13084},
    {ma::kProbabilityCode, 13010, 13019},
    {records::glm::kGlmProcCode, 40017, 40073},
    {ma::kCalibrationCode, 40163, 40205},
    {ma::kCompareLinesCode, 40244, 40258},
    {ma::kModelSelectionCode, 40291, 40301},
    {ma::kNonlinearCode, 40326, 40354},
    {ma::kRidgeCode, 40418, 40434},
    {ma::kLogisticCode, 40471, 40512},
    {ma::kResponseSurfacesCode, 42643, 42644},
    {ma::kDotDiagramCode, 42637, 42638},
    {ma::kBubbleChartCode, 42639, 42640},
    {ma::kRowwiseCode, 42649, 42650},
    {ma::kSubsetCode, 42647, 42648},
    {ma::kCustomChartCode, 42645, 42646},
    {ma::kCensoredCode, 42655, 42656},
    {ma::kWeibullCode, 42661, 42662},
    {ma::kLifeIntervalsCode, 42657, 42658},
    {ma::kLifeTimesCode, 42659, 42660},
};

constexpr int kTemplates[kMaxItemsOfAKind] = {ids::kItemOptionsDialog1, ids::kItemOptionsDialog2,
                                              ids::kItemOptionsDialog3, ids::kItemOptionsDialog4,
                                              ids::kItemOptionsDialog5, ids::kItemOptionsDialog6,
                                              ids::kItemOptionsDialog7};

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// A name field of a procedure record: at most its 40 bytes, up to its terminator.
std::string recordName(const char (&field)[40])
{
    return std::string(field, strnlen(field, sizeof field));
}

int countOfKind(const records::CProcDoc& record, int mode)
{
    const int count = mode == kGraphicalMode ? record.graphicalItemCount : record.tabularItemCount;
    return std::clamp(count, 0, kMaxItemsOfAKind);
}

template <class Panes> bool contains(const Panes& panes, int item)
{
    return std::find(panes.begin(), panes.end(), item) != panes.end();
}

bool showsItem(const records::CProcDoc& record, int item)
{
    return contains(record.textPaneItem, item) || contains(record.graphPaneItem, item);
}

// The ticked items in box order, from the first pane on; the rest of the panes empty.
std::array<std::int32_t, records::kPaneCount> tickedItems(const std::array<int, kMaxItemsOfAKind>& ticks, int items,
                                                          int firstItem)
{
    std::array<std::int32_t, records::kPaneCount> panes{};
    std::size_t row = 0;
    for (int k = 0; k < items; ++k)
        if (ticks[static_cast<std::size_t>(k)])
            panes[row++] = firstItem + k;
    return panes;
}

std::int32_t& dirtyFlag(records::CProcDoc& record, int item)
{
    return record.itemDirty[static_cast<std::size_t>(item - 1)];
}

PaneChoice applyTabularChoice(records::CProcDoc& record, const std::array<int, kMaxItemsOfAKind>& ticks, int items)
{
    PaneChoice choice;
    choice.changed = true;
    const auto old = record.textPaneItem;
    record.textPaneItem = tickedItems(ticks, items, 1);
    for (std::size_t row = 0; row < records::kPaneCount; ++row) {
        const int item = record.textPaneItem[row];
        if (item == old[row]) {
            choice.textFromRow[row] = item ? static_cast<int>(row) : -1;
            continue;
        }
        if (item == 0)
            continue;
        if (const auto before = std::find(old.begin(), old.end(), item); before != old.end()) {
            // The item moves to another row and takes its text along.
            dirtyFlag(record, item) = 0;
            choice.textFromRow[row] = static_cast<int>(before - old.begin());
        } else {
            dirtyFlag(record, item) = 1;
        }
    }
    return choice;
}

PaneChoice applyGraphicalChoice(records::CProcDoc& record, const std::array<int, kMaxItemsOfAKind>& ticks, int items)
{
    PaneChoice choice;
    choice.changed = true;
    const auto old = record.graphPaneItem;
    record.graphPaneItem = tickedItems(ticks, items, records::kFirstGraphItem);
    for (const int item : record.graphPaneItem)
        if (item && !contains(old, item))
            dirtyFlag(record, item) = 1;
    return choice;
}

// Runs the member for the record's number of items of the kind; the ticks, or none after Cancel.
std::optional<std::array<int, kMaxItemsOfAKind>> askItems(records::CProcDoc& record, int mode, int items)
{
    auto dialog = makeTabGraphOptionsDialog(items);
    dialog->m_nMode = mode;
    dialog->m_nProcCode = record.procCode;
    if (dialog->doModal() != platform::kIdOk)
        return std::nullopt;
    return dialog->m_bItem;
}

}  // namespace

// ---- the dialog -------------------------------------------------------------------------------

CTabGraphOptionsDialog::CTabGraphOptionsDialog(int items, int templateId)
    : Dialog(programDialogResources(), templateId), items_(items)
{
}

CTabGraphOptionsDialog1::CTabGraphOptionsDialog1() : CTabGraphOptionsDialog(1, kTemplates[0]) {}
CTabGraphOptionsDialog2::CTabGraphOptionsDialog2() : CTabGraphOptionsDialog(2, kTemplates[1]) {}
CTabGraphOptionsDialog3::CTabGraphOptionsDialog3() : CTabGraphOptionsDialog(3, kTemplates[2]) {}
CTabGraphOptionsDialog4::CTabGraphOptionsDialog4() : CTabGraphOptionsDialog(4, kTemplates[3]) {}
CTabGraphOptionsDialog5::CTabGraphOptionsDialog5() : CTabGraphOptionsDialog(5, kTemplates[4]) {}
CTabGraphOptionsDialog6::CTabGraphOptionsDialog6() : CTabGraphOptionsDialog(6, kTemplates[5]) {}
CTabGraphOptionsDialog7::CTabGraphOptionsDialog7() : CTabGraphOptionsDialog(7, kTemplates[6]) {}

std::unique_ptr<CTabGraphOptionsDialog> makeTabGraphOptionsDialog(int items)
{
    switch (items) {
    case 1: return std::make_unique<CTabGraphOptionsDialog1>();
    case 2: return std::make_unique<CTabGraphOptionsDialog2>();
    case 3: return std::make_unique<CTabGraphOptionsDialog3>();
    case 4: return std::make_unique<CTabGraphOptionsDialog4>();
    case 5: return std::make_unique<CTabGraphOptionsDialog5>();
    case 6: return std::make_unique<CTabGraphOptionsDialog6>();
    case 7: return std::make_unique<CTabGraphOptionsDialog7>();
    default: return nullptr;
    }
}

int itemOptionsHelpContext(int code, int mode)
{
    if (const AnalysisDescriptor* analysis = findAnalysis(code))
        return mode == kGraphicalMode ? analysis->help.graphicalOptions : analysis->help.tabularOptions;
    for (const auto& entry : kHelpContexts)
        if (entry.code == code)
            return mode == kGraphicalMode ? entry.graphical : entry.tabular;
    return 0;
}

void CTabGraphOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < items_; ++k)
        dx.check(kFirstBox + k, m_bItem[static_cast<std::size_t>(k)]);
}

std::string paneItemName(const records::CProcDoc& record, int item)
{
    const int code = record.procCode;
    const bool graphical = item >= records::kFirstGraphItem;
    const int index = graphical ? item - records::kFirstGraphItem : item - 1;
    if (isCustomerCode(code)) {
        // The reserved codes past the ten procedure records fall back to the program's strings.
        const int procedure = code - records::kFirstCustomCode;
        if (procedure < records::kCustomProcedureCount) {
            const auto& names = framework().customProcedures[static_cast<std::size_t>(procedure)];
            return recordName(graphical ? names.graphItemNames[index] : names.textItemNames[index]);
        }
    }
    const platform::ResourceModule& strings = programDialogResources();
    if (!graphical)
        return strings.loadString(code + index + 1);
    if (record.graphicalItemCount == 1 && code == kCalibrationModels)
        return strings.loadString(code + kMaxItemsOfAKind + index + 1);
    return strings.loadString(code + record.tabularItemCount + index + 1);
}

bool CTabGraphOptionsDialog::onInitDialog()
{
    title_ = firstLine(module().loadString(m_nMode == kGraphicalMode ? ids::kGraphicalOptionsCommand
                                                                     : ids::kTabularOptionsCommand));
    setCaption(title_);
    if (const records::CProcDoc* record = framework().currentRecord) {
        const int count = std::min(countOfKind(*record, m_nMode), items_);
        const int firstItem = m_nMode == kGraphicalMode ? records::kFirstGraphItem : 1;
        for (int k = 0; k < count; ++k) {
            if (platform::DialogItem* box = getDlgItem(kFirstBox + k))
                box->setText(paneItemName(*record, firstItem + k));
            m_bItem[static_cast<std::size_t>(k)] = showsItem(*record, firstItem + k) ? 1 : 0;
        }
    }
    if (const int context = itemOptionsHelpContext(m_nProcCode, m_nMode)) {
        setHelpContext(context);
        SetApplicationHelpContext(context);
    }
    return Dialog::onInitDialog();
}

void CTabGraphOptionsDialog::onOK()
{
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

void CTabGraphOptionsDialog::onCancel()
{
    SetApplicationHelpContext(0);
    Dialog::onCancel();
}

void CTabGraphOptionsDialog::onHelp()
{
    ShowDialogHelp(itemOptionsHelpContext(m_nProcCode, m_nMode));
}

void CTabGraphOptionsDialog::onCommand(int id, platform::Notification code)
{
    if (id != kAllButton || code != platform::Notification::Clicked || items_ < 2)
        return;
    // The ticks reach the check states only with OK.
    for (int k = 0; k < items_; ++k)
        if (platform::DialogItem* box = getDlgItem(kFirstBox + k))
            box->setCheck(1);
}

// ---- the window's commands ----------------------------------------------------------------------

PaneChoice ChooseTabularItems(records::CProcDoc& record)
{
    framework().currentRecord = &record;
    const int items = countOfKind(record, kTabularMode);
    if (items == 0)
        return applyTabularChoice(record, {}, 0);
    const auto ticks = askItems(record, kTabularMode, items);
    return ticks ? applyTabularChoice(record, *ticks, items) : PaneChoice{};
}

PaneChoice ChooseGraphicalItems(records::CProcDoc& record)
{
    framework().currentRecord = &record;
    const int items = countOfKind(record, kGraphicalMode);
    if (items == 0) {
        ShowWarningById(ids::kNoGraphicsOptions);
        return {};
    }
    const auto ticks = askItems(record, kGraphicalMode, items);
    return ticks ? applyGraphicalChoice(record, *ticks, items) : PaneChoice{};
}

}  // namespace orvan
