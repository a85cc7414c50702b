/*
 * Lets the user tick which tabular or graphical items an analysis window shows, and turns the
 * ticks into the record's pane arrays. A window command makes the record current, counts its items
 * of that kind and runs the dialog built for that count. The dialog takes its box names and
 * opening ticks from the framework's current record, so that pointer has to be set before doModal.
 * After OK the ticks are packed into the panes in box order, newly shown items are marked dirty,
 * and the returned PaneChoice tells the window which text rows to carry over.
 */
#include "analysis/dialogs/item_options_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "platform/message_box.h"
#include "records/customer_module.h"
#include "records/module_analyses.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {

namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstBox = 107;
constexpr int kAllButton = 376;
// Entry N - 1 is the template for N items; the seven constructors below rely on this order.
constexpr int kTemplates[kMaxItemsOfAKind] = {ids::kItemOptionsDialog1, ids::kItemOptionsDialog2,
                                              ids::kItemOptionsDialog3, ids::kItemOptionsDialog4,
                                              ids::kItemOptionsDialog5, ids::kItemOptionsDialog6,
                                              ids::kItemOptionsDialog7};

std::string firstLine(const std::string& text)
{
    // Without a line break find returns npos, and substr then yields the whole text.
    return text.substr(0, text.find('\n'));
}

// A name field of a procedure record: at most its 40 bytes, up to its terminator.
std::string recordName(const char (&field)[40])
{
    // A name that fills all 40 bytes has no terminator, so the length must be bounded by the field
    // size.
    return std::string(field, strnlen(field, sizeof field));
}

int countOfKind(const records::CProcDoc& record, int mode)
{
    const int count = mode == kGraphicalMode ? record.graphicalItemCount : record.tabularItemCount;
    // The result sizes loops over the seven-entry tick array and picks a template, so a stored
    // count of 9 becomes 7 and a negative one becomes 0.
    return std::clamp(count, 0, kMaxItemsOfAKind);
}

template <class Panes> bool contains(const Panes& panes, int item)
{
    return std::find(panes.begin(), panes.end(), item) != panes.end();
}

// Both pane arrays can be searched for either kind because the numbers do not overlap: tabular
// items are 1 to 7, graphical ones start at 8.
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
    // Packs the ticks without gaps: ticks 1, 0, 1 with firstItem 8 give panes 8, 10, 0 and so on.
    // A zero pane is an empty one.
    for (int k = 0; k < items; ++k)
        if (ticks[static_cast<std::size_t>(k)])
            panes[row++] = firstItem + k;
    return panes;
}

// Items are numbered from 1, so item 8 uses entry 7. An empty pane's 0 would index before the
// array; callers must skip it.
std::int32_t& dirtyFlag(records::CProcDoc& record, int item)
{
    return record.itemDirty[static_cast<std::size_t>(item - 1)];
}

// Compares the new panes with a copy of the old ones, row by row, to find where each row's text
// comes from. With panes 1, 2, 3 and item 2 unticked, the new panes are 1, 3, 0: row 0 keeps its
// text, row 1 takes the text of row 2, and row 2 becomes empty, giving 0, 2, -1.
PaneChoice applyTabularChoice(records::CProcDoc& record, const std::array<int, kMaxItemsOfAKind>& ticks, int items)
{
    PaneChoice choice;
    // Reports an accepted choice, not a difference: it is set even when the ticks match the panes
    // shown before.
    choice.changed = true;
    const auto old = record.textPaneItem;
    record.textPaneItem = tickedItems(ticks, items, 1);
    for (std::size_t row = 0; row < records::kPaneCount; ++row) {
        const int item = record.textPaneItem[row];
        if (item == old[row]) {
            // Two empty panes also compare equal, and they must report -1 rather than their row.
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
            // A new item has no text to take over, so its row keeps the default -1 and the dirty
            // flag asks the window to build it.
            dirtyFlag(record, item) = 1;
        }
    }
    return choice;
}

// Only newly shown graphs are marked dirty; one that merely changes rows keeps its flag.
// textFromRow stays at -1 throughout, since graph panes carry no text between rows.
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
    // The factory returns null outside 1 to 7, so callers must deal with zero items first;
    // countOfKind caps the upper end. Mode and code are set before doModal because onInitDialog
    // reads both.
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
    // The registry is asked first, so a code known to both sources takes its help context from
    // there.
    if (const AnalysisDescriptor* analysis = findAnalysis(code))
        return mode == kGraphicalMode ? analysis->help.graphicalOptions : analysis->help.tabularOptions;
    if (const records::ModuleAnalysis* analysis = records::findModuleAnalysis(code))
        return mode == kGraphicalMode ? analysis->help.graphicalOptions : analysis->help.tabularOptions;
    return 0;
}

void CTabGraphOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // Entries past items_ are not exchanged and keep their initial zero unless the caller changes
    // them.
    for (int k = 0; k < items_; ++k)
        dx.check(kFirstBox + k, m_bItem[static_cast<std::size_t>(k)]);
}

std::string paneItemName(const records::CProcDoc& record, int item)
{
    const int code = record.procCode;
    const bool graphical = item >= records::kFirstGraphItem;
    // Zero-based position within the kind: item 3 is tabular index 2, item 9 is graphical index 1.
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
    // Names are stored as consecutive strings after the procedure code, text names first: tabular
    // item 3 is string code + 3. With five text names, the first graph name is string code + 6.
    if (!graphical)
        return strings.loadString(code + index + 1);
    // A module analysis' graph names follow all its text names, whatever number of text items
    // the record shows (a calibration that predicts shows fewer).
    const records::ModuleAnalysis* analysis = records::findModuleAnalysis(code);
    const int textNames = analysis ? analysis->textItemCount() : record.tabularItemCount;
    return strings.loadString(code + textNames + index + 1);
}

bool CTabGraphOptionsDialog::onInitDialog()
{
    title_ = firstLine(module().loadString(m_nMode == kGraphicalMode ? ids::kGraphicalOptionsCommand
                                                                     : ids::kTabularOptionsCommand));
    setCaption(title_);
    // Without a current record the boxes keep the template's texts and m_bItem stays as the caller
    // left it.
    if (const records::CProcDoc* record = framework().currentRecord) {
        // The caller's dialog may have fewer boxes than the record has items; the smaller number
        // keeps the loop within this template.
        const int count = std::min(countOfKind(*record, m_nMode), items_);
        const int firstItem = m_nMode == kGraphicalMode ? records::kFirstGraphItem : 1;
        for (int k = 0; k < count; ++k) {
            if (platform::DialogItem* box = getDlgItem(kFirstBox + k))
                box->setText(paneItemName(*record, firstItem + k));
            // The tick goes into the member, not onto the box. doDataExchange links the two, so
            // the members are filled before the base class initialises.
            m_bItem[static_cast<std::size_t>(k)] = showsItem(*record, firstItem + k) ? 1 : 0;
        }
    }
    // A procedure without a context of its own leaves the application's context untouched.
    if (const int context = itemOptionsHelpContext(m_nProcCode, m_nMode)) {
        setHelpContext(context);
        SetApplicationHelpContext(context);
    }
    return Dialog::onInitDialog();
}

void CTabGraphOptionsDialog::onOK()
{
    // OK and Cancel both clear the context set in onInitDialog; otherwise it would outlive the
    // dialog.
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
    // Looks the context up again instead of reading the application's, so a 0 reaches the function
    // that warns about absent help.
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
    // Needed before the dialog opens, since onInitDialog reads this pointer; it stays set after
    // Cancel too.
    framework().currentRecord = &record;
    const int items = countOfKind(record, kTabularMode);
    // Zero items need no dialog: the empty tick array clears every text pane and still reports a
    // change.
    if (items == 0)
        return applyTabularChoice(record, {}, 0);
    const auto ticks = askItems(record, kTabularMode, items);
    return ticks ? applyTabularChoice(record, *ticks, items) : PaneChoice{};
}

PaneChoice ChooseGraphicalItems(records::CProcDoc& record)
{
    framework().currentRecord = &record;
    const int items = countOfKind(record, kGraphicalMode);
    // Unlike the tabular command, this leaves the panes as they are and reports no change.
    if (items == 0) {
        ShowWarningById(ids::kNoGraphicsOptions);
        return {};
    }
    const auto ticks = askItems(record, kGraphicalMode, items);
    return ticks ? applyGraphicalChoice(record, *ticks, items) : PaneChoice{};
}

}  // namespace orvan
