#include "analysis/dialogs/item_options_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "analysis/dialogs/dialog_support.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "platform/message_box.h"
#include "records/customer_module.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstBox = 107;
constexpr int kAllButton = 376;
// Calibration Models keeps seven tabular names before its one graphical name.
constexpr int kCalibrationModels = 2730;

struct ItemOptionsHelp {
    int code;
    int tabular;
    int graphical;  // 0: none
};

constexpr ItemOptionsHelp kHelpContexts[] = {
    {1616, 6198, 5682}, {1632, 6244, 6243}, {1648, 42653, 42654}, {1664, 6311, 6310}, {1680, 5691, 5690},
    {1696, 5721, 5720}, {1712, 6217, 6216}, {1728, 5745, 5744}, {1744, 6277, 6276}, {1760, 6316, 6315},
    {1776, 5783, 5782}, {1792, 5788, 5787}, {1808, 6258, 6257}, {1824, 5686, 5685}, {1840, 6213, 6212},
    {1856, 5753, 5752}, {1872, 6264, 6263}, {1888, 6205, 6204}, {1904, 5738, 5737}, {1920, 5710, 5709},
    {1930, 5749, 5748}, {1946, 7518, 7516}, {1962, 7530, 7560}, {1978, 7580, 7614}, {1994, 7650, 7657},
    {2010, 7664, 7672}, {2026, 7681, 7697}, {2042, 8004, 8012}, {2058, 8023, 8029}, {2074, 8039, 8045},
    {2090, 8054, 8061}, {2106, 8070, 8079}, {2122, 8089, 8097}, {2138, 8106, 8115}, {2154, 8232, 8239},
    {2170, 8160, 0}, {2186, 8220, 8222}, {2202, 8135, 8140}, {2218, 8145, 8150}, {2234, 8124, 8130},
    {2250, 8210, 8212}, {2266, 8175, 8183}, {2282, 9006, 9014}, {2298, 9083, 9086}, {2314, 9143, 9151},
    {2330, 9110, 9114}, {2346, 8197, 8203}, {2378, 11041, 11046}, {2394, 11076, 0}, {2410, 11100, 0},
    {2426, 11111, 11118}, {2442, 11226, 11231}, {2458, 12502, 12503}, {2474, 12519, 12520}, {2490, 12540, 12541},
    {2506, 12581, 12582}, {2522, 12562, 12563}, {2554, 13087, 13098}, {2570, 13069, 13072}, {2586, 13038, 13041},
    {2602, 13062, 13065}, {2618, 13045, 13048}, {2634, 13081, 13084}, {2650, 13010, 13019}, {2666, 13027, 13033},
    {2682, 13051, 13059}, {2698, 13004, 13006}, {2714, 40017, 40073}, {2730, 40163, 40205}, {2746, 40244, 40258},
    {2762, 40291, 40301}, {2778, 40326, 40354}, {2794, 40418, 40434}, {2810, 40471, 40512}, {2826, 42643, 42644},
    {2842, 42637, 42638}, {2858, 42639, 42640}, {2874, 42641, 42642}, {2890, 42649, 42650}, {3032, 42647, 42648},
    {5700, 42645, 42646}, {5716, 42655, 42656}, {5732, 42661, 42662}, {5748, 42657, 42658}, {5764, 42659, 42660},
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
