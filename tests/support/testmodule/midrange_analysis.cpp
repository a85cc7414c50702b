// Midrange: input field 116 names a variable X; text item 1 shows the count of X and the
// midpoint of its range.

#include "tests/support/testmodule/midrange_analysis.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "kit/module_entries.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"

namespace testmodule {
namespace {

namespace mf = modframework;

// Finds the lowest and highest present values of one column in a single pass and shows half their
// sum. The dialog hands the variable's text through a static string to the set-up, which appends
// it to the title buffer; the begin step loads the column into the slot's record, and the pane
// builder computes from it on each call. The functions are plain ones gathered in kEntries and
// kMidrange, from which the macro on the last line makes the exported entries.
constexpr int kProcedure = 2; // the third record of the module's table
constexpr int kInputDialog = 2541;
constexpr int kXField = 116;
constexpr int kFields[] = {kXField};

// The compute step: plain values in, a result struct out.
struct MidrangeResult {
    // Counts present values only. While it is zero the midrange stays missing.
    int count = 0;
    double midrange = records::kMissing;
};

// Needs no record or slot, only the values. For 4, missing, 10, 1 the low and high go from 4 and 4
// to 4 and 10, then to 1 and 10, giving a count of 3 and a midrange of 5.5.
MidrangeResult computeMidrange(std::span<const double> values)
{
    MidrangeResult result;
    double low = 0.0;
    double high = 0.0;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        // The first present value replaces both starting zeros. Comparing with them instead would
        // give a column of 4 and 10 a low of 0. The count must be raised after these two lines,
        // since they use it to recognise the first value.
        low = result.count == 0 ? v : std::min(low, v);
        high = result.count == 0 ? v : std::max(high, v);
        ++result.count;
    }
    if (result.count > 0)
        result.midrange = (low + high) / 2;
    return result;
}

// The present step: the result as pane text.
int midrangePane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // A slot without a record and a column without numeric data both end as null here, and the
    // pane then reports 0 and stores nothing.
    const std::vector<double>* values = record ? record->variableTable[0].numbers() : nullptr;
    if (!values || !view)
        return 0;
    const MidrangeResult result = computeMidrange(*values);
    const std::string text = "Midrange of " + record->variableTable[0].expression +
                             "\r\nCount = " + std::to_string(result.count) +
                             "\r\nMidrange = " + mf::FormatNumber(result.midrange, 12) + "\r\n";
    return mf::StorePaneText(view, slot, item, text) ? 1 : 0;
}

// The variable the input dialog hands to the set-up.
std::string& handedVariable()
{
    // One string for all slots, kept after the dialog object is gone; a cancelled dialog leaves it
    // unchanged.
    static std::string text;
    return text;
}

class MidrangeDialog : public platform::Dialog {
public:
    MidrangeDialog() : platform::Dialog(mf::moduleResources(), kInputDialog) {}
    std::string variable;

    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override { dx.text(kXField, variable); }
    void onOK() override
    {
        // Brings the control's text into variable, so it precedes the trimming and the check. The
        // dialog closes only when both this and the check succeed.
        if (!updateData(true))
            return;
        variable = mf::TrimBlanks(variable);
        if (mf::CheckVariableField(1, variable, 0, 0))
            endDialog(platform::kIdOk);
    }
};

int midrangeDialog(int /*slot*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                   records::DataSheetView* /*sheetView*/, int /*redo*/, int /*variant*/)
{
    // Stored here because the set-up is not passed a casebook and asks for the current one.
    mf::SetCasebook(casebook);
    MidrangeDialog dialog;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedVariable() = dialog.variable;
    return 1;
}

void midrangeSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                   int /*redo*/, int variant)
{
    // The slot is used as an index into launchCommand, so it is checked first.
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    record->procCode = records::kFirstCustomCode + variant;
    if (records::COrvanDoc* casebook = mf::currentCasebook()) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = records::kFirstCustomCommand + variant;
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        record->tabularItemCount = casebook->defaultTabularItems;
        // Set to zero whatever the casebook's default, since this procedure has no graph items.
        record->graphicalItemCount = 0;
    }
    titleBuffer.assign("Midrange");
    // The zero character separates the title from the variable's text, as in "Midrange", zero,
    // "height".
    titleBuffer.push_back('\0');
    titleBuffer.append(handedVariable());
}

// 0 when X cannot be loaded (the loading said why).
int midrangeBegin(int slot, int /*variant*/, int /*unused*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // Passes the loading result on, so a column that fails to load makes the begin step fail too.
    return record ? mf::LoadVariable(slot, record->variableTable[0]) : 0;
}

void midrangeBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                        records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    mf::SetCasebook(casebook);
    // Files the record first because midrangeBegin finds it by slot. Its other two parameters are
    // unused, so zeros will do. The result is dropped; without numeric data the pane builder
    // returns 0.
    midrangeBegin(slot, 0, 0);
}

// One builder for the one text item; the length has to match the item counts in kMidrange.
constexpr orvan::PaneBuilder kBuilders[] = {midrangePane};
constexpr orvan::ModuleEntrySet kEntries{
    .dialog = midrangeDialog,
    .setup = midrangeSetup,
    .begin = midrangeBegin,
    .beginAgain = midrangeBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

// Holds the item counts that describeMidrange copies, so they are changed in one place. Its two
// codes use kProcedure while midrangeSetup adds the variant it is given, and they agree when that
// variant is 2.
constexpr orvan::AnalysisDescriptor kMidrange{
    .name = "Midrange",
    .procCode = records::kFirstCustomCode + kProcedure,
    .menuCommand = records::kFirstCustomCommand + kProcedure,
    .textItems = 1,
    .graphItems = 0,
    .builders = kBuilders,
    .module = &kEntries,
};

void describeMidrange(records::CustomProcRecord& record)
{
    // Clears the whole record, so fields not set below stay zero or empty.
    std::memset(&record, 0, sizeof record);
    const auto copy = [](char* destination, std::size_t size, const char* text) {
        std::strncpy(destination, text, size - 1);
        destination[size - 1] = '\0';
    };
    copy(record.name, sizeof record.name, "Midrange");
    record.variableStrings = 1;
    record.textItems = kMidrange.textItems;
    record.graphItems = kMidrange.graphItems;
    // The names ORVAN_ANALYSIS_ENTRIES gives the entries, in the table's order.
    const char* entries[] = {"MidrangeDialog", "MidrangeBegin", "MidrangeBeginAgain", "MidrangeItem",
                             "MidrangeOpts",   "MidrangeSetup", "MidrangeVsave",      "MidrangeRedoItem1"};
    // Each name is cut to fit its field and always ends in a zero character.
    for (std::size_t k = 0; k < std::size(entries); ++k)
        copy(record.entryNames[k], sizeof record.entryNames[k], entries[k]);
    copy(record.textItemNames[0], sizeof record.textItemNames[0], "Midrange");
}

} // namespace testmodule

// Stands outside the namespace, and its first argument is the prefix that the entry names listed
// in describeMidrange must share.
ORVAN_ANALYSIS_ENTRIES(Midrange, testmodule::kMidrange);
