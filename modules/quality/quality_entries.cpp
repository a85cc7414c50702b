// The quality module's binding, and the control charts as the program runs them: one
// descriptor for the fourteen kinds (the kind is the variant the program passes and the option
// word the record keeps), whose entries ORVAN_ANALYSIS_ENTRIES exports as VchartDialog,
// VchartSetup, VchartBegin, VchartBeginAgain, VchartItem, VchartOpts, VchartVsave and
// VchartExclude, with IndividDialog, AchartDialog and AchartOpts beside them.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/module_entries.h"
#include "kit/analysis_input.h"
#include "modules/framework/binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/quality/chart_dialogs.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/capability_interpret.h"
#include "modules/quality/pareto_interpret.h"
#include "modules/quality/chart_interpret.h"
#include "modules/quality/gage_interpret.h"
#include "modules/quality/mvchart_interpret.h"
#include "modules/framework/custom_chart.h"
#include "modules/quality/chart_options.h"
#include "modules/quality/chart_record.h"
#include "modules/quality/quality_analyses.h"
#include "modules/quality/chart_save.h"
#include "platform/message_box.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/custom_chart_layout.h"
#include "records/mvchart_layout.h"
#include "records/pareto_layout.h"
#include "records/casebook_record.h"
#include "records/pane_view.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace ids = resource_ids::sovrin;

namespace quental {

// Carries a control chart from its input dialog to its finished panes, with one descriptor and one
// set of entries for all the kinds. chartDialog leaves the accepted fields in a static HandOver,
// chartSetup moves them into the slot's record, and chartBegin loads the variables, marks the
// items dirty and computes the subgroup statistics. The pane builders then find the record by its
// slot and make one item each. chartBeginAgain takes a stored record back through chartBegin
// without a dialog, and chartExclude recomputes after one subgroup is switched. The order matters,
// as each step reads what the earlier one left behind.
extern const orvan::AnalysisDescriptor kChartAnalysis;

namespace {

namespace mf = modframework;

// Marks a sigma, limit or specification the user has not given. Zero could not serve, since 0 is a
// possible mean or limit. A power of two is exact in a double, so the mark can be tested by
// equality.
constexpr double kUnset = -32768.0;

// What the accepted input dialog hands to the set-up: its fields, field 1 first, the variable
// texts by table-A entry and the input form.
struct HandOver {
    // In the order of the kind's declared input, so the selection text is the last element.
    std::vector<std::string> fields;
    // Indexed by the cc::kEntry constants, not by field position; an entry the dialog does not ask
    // for stays an empty string.
    std::array<std::string, cc::kVariableEntries> entries;
    // 0 when the variables are observations, 1 when they are the subgroups' statistics.
    int inputForm = 0;
};
// One instance for the whole module, built at the first call. The next accepted dialog overwrites
// it, so chartSetup must run before another chart's dialog is accepted; a cancelled dialog leaves
// the earlier contents in place.
HandOver& handOver()
{
    static HandOver handed;
    return handed;
}

// The four input dialogs' fields, the selection last. Which of a subgroup dialog's fields are
// needed depends on its input form (observations, or the subgroups' statistics), so all but the
// selection's are declared optional there.
constexpr orvan::AnalysisField chartField(int entry, orvan::InputValues values, bool optional, int control)
{
    // The control is the edit box and the entry is the place in the variable table. The two do not
    // go together across dialogs: kEntryField2 holds the statistic in the subgroup dialog but the
    // labels in the individuals one.
    return {.table = orvan::InputTable::Variables,
            .entry = entry,
            .values = values,
            .optional = optional,
            .control = control};
}
constexpr orvan::AnalysisField kChartSelection{.table = orvan::InputTable::Selection, .control = ids::kSelectField};
constexpr auto kNumbers = orvan::InputValues::Numbers;
constexpr auto kText = orvan::InputValues::Text;

// The order is binding: chartDialog pairs the k-th dialog text with the k-th field here, and
// leaves the last one out of the variable entries because it is the selection.
constexpr orvan::AnalysisField kSubgroupFields[] = {
    chartField(cc::kEntryObservations, kNumbers, true, ids::kEntryField1),
    chartField(cc::kEntryStatistic, kNumbers, true, ids::kEntryField2),
    chartField(cc::kEntryDispersion, kNumbers, true, ids::kEntryField3),
    chartField(cc::kEntrySizes, kNumbers, true, ids::kEntryField4),
    chartField(cc::kEntryLabels, kText, true, ids::kEntryField5),
    kChartSelection,
};
constexpr orvan::AnalysisField kIndividualsFields[] = {
    chartField(cc::kEntryObservations, kNumbers, false, ids::kEntryField1),
    chartField(cc::kEntryLabels, kText, true, ids::kEntryField2), kChartSelection};
// Statistic and sizes are both required, matching chartBegin, which loads both for the attribute
// kinds other than kC and gives up if either fails.
constexpr orvan::AnalysisField kAttributeFields[] = {
    chartField(cc::kEntryStatistic, kNumbers, false, ids::kEntryField1),
    chartField(cc::kEntrySizes, kNumbers, false, ids::kEntryField2),
    chartField(cc::kEntryLabels, kText, true, ids::kEntryField3), kChartSelection};
constexpr orvan::AnalysisField kCountsFields[] = {chartField(cc::kEntryStatistic, kNumbers, false, ids::kEntryField1),
                                                  chartField(cc::kEntryLabels, kText, true, ids::kEntryField2),
                                                  kChartSelection};

// The result keeps only a span over the field array, so the array must outlive it; the arrays
// above have static storage for that reason. The form word names the option word that chartBegin
// later reads to choose between observations and statistics.
constexpr orvan::AnalysisInput shapedInput(int dialog, std::span<const orvan::AnalysisField> fields)
{
    return {.dialog = dialog,
            .fields = fields,
            .variableCount = cc::kVariableEntries,
            .columnCount = 0,
            .formWord = cc::kWordInputForm};
}
constexpr orvan::AnalysisInput kSubgroupInput = shapedInput(cc::kSubgroupDialog, kSubgroupFields);
constexpr orvan::AnalysisInput kIndividualsInput = shapedInput(cc::kIndividualsDialog, kIndividualsFields);
constexpr orvan::AnalysisInput kAttributeInput = shapedInput(cc::kAttributeDialog, kAttributeFields);
constexpr orvan::AnalysisInput kCountsInput = shapedInput(cc::kCountsDialog, kCountsFields);

// The kind's descriptor: the charts' one, with the input of the kind's dialog.
const orvan::AnalysisDescriptor& chartAnalysisOf(int kind);

// The variant of the kind's input dialog (its caption, labels and help); the dialog itself is
// the one the kind's input declares.
int dialogVariantOf(int kind)
{
    // Variants are numbered within each dialog, so the same number may stand for different kinds:
    // kC and kP both give 0, but kC has the counts dialog and kP the attribute one.
    if (cc::isSubgroupKind(kind))
        return kind;
    // The individuals kinds are not contiguous. kIndividuals takes variant 0 and the others are
    // counted from 7, so that a kind numbered 9 would give variant 2.
    if (cc::isIndividualsKind(kind))
        return kind == cc::kIndividuals ? 0 : kind - 7;
    if (kind == cc::kC)
        return 0;
    return kind - cc::kP;
}

// Items are numbered from 1 and both ends are included, while the flags are indexed from 0: first
// 1 and last 3 set flags 0, 1 and 2. The caller must keep last within the item count.
void markDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

// Returns 1 when the input was accepted and waits in the hand-over, 0 when the dialog was
// cancelled. The record itself is not changed here, so cancelling a redo leaves the analysis as it
// was.
int chartDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                records::DataSheetView* /*sheetView*/, int redo, int kind)
{
    mf::moduleContext().setCasebook(casebook);
    kind = std::clamp(kind, 0, cc::kKindCount - 1);
    const orvan::AnalysisDescriptor& analysis = chartAnalysisOf(kind);
    CChartInputDialog dialog(analysis.input.dialog, dialogVariantOf(kind));
    const records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    if (record) {
        // On a redo the boxes start with the record's own texts. The count is the smaller of the
        // two sizes, because the declared fields and the dialog's text boxes need not be equally
        // many.
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(analysis, slot);
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
        dialog.inputForm = record->optionBlock1[cc::kWordInputForm] != 0 ? 1 : 0;
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    HandOver& handed = handOver();
    // Emptied first, so that entries of an earlier chart with other fields do not linger in the
    // places this dialog leaves alone.
    handed = HandOver{};
    handed.fields.assign(dialog.texts.begin(), dialog.texts.end());
    // Cuts the dialog's texts to the declared fields: 6 for the subgroup kinds, 4 for the
    // attribute ones, 3 for the individuals kinds and for kC. The loop below stops one short of
    // that, leaving out the selection, which has no variable entry.
    handed.fields.resize(analysis.input.fields.size());
    for (std::size_t k = 0; k + 1 < handed.fields.size(); ++k)
        handed.entries[static_cast<std::size_t>(analysis.input.fields[k].entry)] = handed.fields[k];
    // Only the subgroup dialog offers a choice of form. The individuals kinds always bring
    // observations and the remaining kinds always bring a statistic, and chartBegin relies on this
    // word to load the right entry.
    handed.inputForm = cc::isSubgroupKind(kind) ? dialog.inputForm : cc::isIndividualsKind(kind) ? 0 : 1;
    return 1;
}

// Takes its input from the hand-over, not from its arguments, so chartDialog must have accepted
// first. The record is filed under the slot early on, since chartBegin and the panes are given the
// slot number alone.
void chartSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                int kind)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    kind = std::clamp(kind, 0, cc::kKindCount - 1);
    const cc::KindRow& row = cc::kKinds[static_cast<std::size_t>(kind)];
    mf::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = mf::moduleContext().currentCasebook();
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = row.command;
    }
    record->slot = slot;
    record->procCode = row.code;
    if (!redo) {
        if (casebook) {
            record->tabularItemCount = casebook->defaultTabularItems;
            record->graphicalItemCount = casebook->defaultGraphicalItems;
            // Raises the mark only when the slot just filled is the first beyond those in use:
            // with a mark of 3, slot 3 makes it 4, while reusing slot 1 leaves it alone.
            if (casebook->slotHighWater == slot)
                ++casebook->slotHighWater;
        }
    }
    markCasebookModified();
    // The fields go where the kind's input declares them, with the input form.
    const HandOver& handed = handOver();
    // The kind's own descriptor is needed here, as the fields are matched by position and
    // kChartAnalysis declares the subgroup dialog's six.
    const orvan::AnalysisDescriptor& analysis = chartAnalysisOf(kind);
    if (redo) {
        orvan::ChangeAnalysisInput(*record, analysis, handed.fields, handed.inputForm);
    } else {
        orvan::NewAnalysisInput(*record, analysis, handed.fields, handed.inputForm);
        // Written after NewAnalysisInput, so that nothing it puts in the option words can replace
        // the kind. A redo does not pass here and keeps the kind the record already has.
        record->optionBlock1[cc::kWordChartKind] = kind;
        record->results<cc::Results>().subgroupCount = 2.0;
    }

    std::string title = mf::LoadResString(row.code) + " - ";
    if (cc::isSubgroupKind(kind) && handed.inputForm == 1)
        title += handed.entries[cc::kEntryStatistic] + "&" + handed.entries[cc::kEntryDispersion];
    else if (cc::isSubgroupKind(kind) || cc::isIndividualsKind(kind))
        title += handed.entries[cc::kEntryObservations];
    else
        title += handed.entries[cc::kEntryStatistic];
    // The buffer holds the title and then each field behind a zero character, empty fields
    // included: a title T with the fields x, empty and y gives T, zero, x, zero, zero, y. It must
    // be read by its length, as a C string would end after the title.
    titleBuffer = title;
    for (const std::string& field : handed.fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
}

// Returns 0 when the slot has no record or a variable cannot be loaded, and 1 once the statistics
// have been computed. A failed load returns before the items are marked dirty and before the
// analysis is counted as open.
int chartBegin(int slot, int kind, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    kind = std::clamp(kind, 0, cc::kKindCount - 1);
    const cc::KindRow& row = cc::kKinds[static_cast<std::size_t>(kind)];
    record->errorMessageId = 0;
    record->tabularOptionsMask = row.optionsText;
    record->graphicalOptionsMask = row.optionsGraph;
    record->sortedFlag = 0;
    // The flag is taken aside and held at 0 while the variables are loaded, then put back once
    // they all are.
    const int lengthChanged = record->lengthChangedAtSetup;
    record->lengthChangedAtSetup = 0;
    mf::ReloadAuxVariables(slot);

    const bool statistics = record->optionBlock1[cc::kWordInputForm] != 0;
    const auto load = [&](int entry, bool selected) {
        records::VariableEntry& variable = record->variableTable[static_cast<std::size_t>(entry)];
        // The sign of the first argument says whether the selection applies. The slot is folded to
        // -1 - slot because slot 0 has no negative of its own: slot 0 becomes -1 and slot 4
        // becomes -5.
        return mf::LoadVariable(selected ? slot : -1 - slot, variable) != 0;
    };
    const auto loadIfNamed = [&](int entry, bool selected) {
        records::VariableEntry& variable = record->variableTable[static_cast<std::size_t>(entry)];
        // A blank optional field counts as loaded, but its data is dropped first; otherwise labels
        // from an earlier run would stay on the chart after the field was cleared.
        if (mf::TrimBlanks(variable.expression).empty()) {
            variable.freeData();
            return true;
        }
        return load(entry, selected);
    };
    bool loaded = true;
    if (statistics) {
        // The dispersion is a second required variable for the subgroup kinds only; the attribute
        // kinds also come this way, with their statistic alone.
        loaded = load(cc::kEntryStatistic, true) && (!cc::isSubgroupKind(kind) || load(cc::kEntryDispersion, true));
    } else {
        loaded = load(cc::kEntryObservations, true);
    }
    // Sizes are required even when a subgroup chart is given observations, although its dialog
    // declares the field optional. They are loaded without the selection, as the labels are.
    if (loaded && !cc::isIndividualsKind(kind) && kind != cc::kC)
        loaded = load(cc::kEntrySizes, false);
    loaded = loaded && loadIfNamed(cc::kEntryLabels, false);
    if (!loaded)
        return 0;
    record->lengthChangedAtSetup = lengthChanged;
    record->rebuildAll = 1;
    markDirty(*record, 1, records::kItemCount);
    // Counts each record once, however often it is recalculated.
    if (!record->countedOpen) {
        if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
            ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    // Lives until the function returns, so the wait cursor covers the whole computation.
    const platform::WaitCursor wait;
    ComputeSubgroupStatistics(slot, kind, reset);
    return 1;
}

void chartBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                     records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int kind)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    kind = std::clamp(kind, 0, cc::kKindCount - 1);
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = cc::kKinds[static_cast<std::size_t>(kind)].command;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    // The form comes from the stored option word here, since no dialog has run and the hand-over
    // may belong to another chart.
    const bool statistics = record->optionBlock1[cc::kWordInputForm] != 0;
    // These entries must stay in step with those chartBegin loads; one missing here would get past
    // this check and fail only at loading.
    std::vector<int> needed;
    if (cc::isSubgroupKind(kind)) {
        needed = statistics ? std::vector<int>{cc::kEntryStatistic, cc::kEntryDispersion}
                            : std::vector<int>{cc::kEntryObservations};
        needed.push_back(cc::kEntrySizes);
    } else if (cc::isIndividualsKind(kind)) {
        needed = {cc::kEntryObservations};
    } else {
        needed = {cc::kEntryStatistic};
        if (kind != cc::kC)
            needed.push_back(cc::kEntrySizes);
    }
    bool present = true;
    for (int entry : needed)
        present = present &&
                  mf::CheckVariableField(0, record->variableTable[static_cast<std::size_t>(entry)].expression, 0, 0) != 0;
    present = present && mf::CheckVariableField(0, record->variableTable[cc::kEntryLabels].expression, 1, 1) != 0;
    if (!present) {
        // Returns before chartBegin, which would clear the message. With the message set,
        // storeText leaves out the Commentator's paragraphs.
        record->errorMessageId = ids::kInputNotInFile;
        return;
    }
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
    }
    chartBegin(slot, kind, 0);
    if (record->lengthChangedAtSetup)
        record->resultBlock.clear();
}

// A text pane with the Commentator's paragraphs after it.
int storeText(records::PaneView* view, int slot, int item, std::string text)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    // An analysis in error still gets its pane text stored, only without the paragraphs.
    if (record->errorMessageId == 0)
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// Turns a function from record to text into a pane builder. The function is a template argument,
// so each use is a plain function whose address fits the builder table.
template <std::string (*Text)(records::CProcDoc&)> int textPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? storeText(view, slot, item, Text(*record)) : 0;
}

// Item 3: the runs tests of kinds 0 to 7, the capability indices of the others.
int thirdPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    return storeText(view, slot, item,
                     ChartKindOf(*record) <= cc::kC ? RunsTestsText(*record) : CapabilityText(*record));
}

// Item 4: the capability indices of kinds 0 to 3.
int fourthPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || ChartKindOf(*record) > cc::kIndividuals)
        return 0;
    return storeText(view, slot, item, CapabilityText(*record));
}

int chartOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int result = RunChartOptions(slot, item);
    // Set only if still 0, so that another nonzero value already in the flag is kept.
    if (result && record->itemDirty[static_cast<std::size_t>(item - 1)] == 0)
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    if (result) {
        // The subgroup descriptor serves every kind here, because the kinds' descriptors differ
        // only in their input and share the builders.
        orvan::BuildModuleItem(kChartAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return result;
}

void chartSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        SaveChartResults(*record);
}

// Switches one subgroup, numbered from 1, between excluded and included: 3 flips flags[2], and a
// second call restores it. A number out of range changes no flag, but the statistics are still
// recomputed. No variable is loaded again, unlike in chartBegin.
int chartExclude(int slot, int subgroup)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
    if (flags && subgroup >= 1 && static_cast<std::size_t>(subgroup) <= flags->size()) {
        std::int32_t& flag = (*flags)[static_cast<std::size_t>(subgroup - 1)];
        flag = flag == 0 ? 1 : 0;
    }
    record->errorMessageId = 0;
    ComputeSubgroupStatistics(slot, ChartKindOf(*record), 0);
    markDirty(*record, 1, records::kItemCount);
    return 1;
}

void askCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

// Differs from askCommentator in the last argument, 1 instead of 0, and in dropping the text
// buffer, which no caller receives.
void tellCommentatorWindow(records::CProcDoc& record, int item)
{
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

// Items 8 and 9: the first and the second chart.
int firstChartPane(records::PaneView* view, int slot, int item)
{
    // The -1 stands where secondChartPane passes the kind; kinds count from 0, so the builder can
    // tell the two charts apart.
    return mf::recordOf(slot) ? BuildChartGraph(view, slot, item, -1) : 0;
}

// Item 9: the second chart, or the OC curve of the attribute kinds.
int secondChartPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int kind = ChartKindOf(*record);
    if (cc::isAttributeKind(kind))
        return BuildOCCurveGraph(view, slot, item, kind);
    return BuildChartGraph(view, slot, item, kind);
}

// Item 10: the tolerance chart of the subgroup kinds, the OC curve of the individuals kinds.
int tenthPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int kind = ChartKindOf(*record);
    if (cc::isSubgroupKind(kind))
        return BuildToleranceChartGraph(view, slot, item, kind);
    // A CuSum chart of individuals has no OC curve, and the attribute kinds had theirs as item 9,
    // so both end with 0 here.
    if (cc::isIndividualsKind(kind) && !cc::isCusumKind(kind))
        return BuildOCCurveGraph(view, slot, item, kind);
    return 0;
}

// Item 11: the OC curve of the subgroup kinds but the CuSum one.
int eleventhPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int kind = ChartKindOf(*record);
    if (!cc::isSubgroupKind(kind) || cc::isCusumKind(kind))
        return 0;
    return BuildOCCurveGraph(view, slot, item, kind);
}

// Position is meaning: the builder of item n stands at index n - 1. The three null places keep
// items 5 to 7 empty, so that the first chart remains item 8.
constexpr orvan::PaneBuilder kChartBuilders[] = {textPane<ChartSummaryText>,
                                                  textPane<SubgroupReportsText>,
                                                  thirdPane,
                                                  fourthPane,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  firstChartPane,
                                                  secondChartPane,
                                                  tenthPane,
                                                  eleventhPane};
constexpr int kChartItemsWithOptions[] = {1, 2, 3, 4, 8, 9, 10};
// Each pair is an option word and its starting value. The sums address runs of neighbouring words,
// six rule switches, eight rule parameters and seven capability switches, so inserting a word
// within a run would shift the rest.
constexpr orvan::OptionWordDefault kWordDefaults[] = {
    {cc::kWordUseAverageSize, 1},
    {cc::kWordReserved6, -32768},
    {cc::kWordExcludeSubgroup, -32768},
    {cc::kWordIncludeSubgroup, -32768},
    {cc::kWordRunsRuleOn + 0, 1},
    {cc::kWordRunsRuleOn + 1, 1},
    {cc::kWordRunsRuleOn + 2, 1},
    {cc::kWordRunsRuleOn + 3, 1},
    {cc::kWordRunsRuleOn + 4, 1},
    {cc::kWordRunsRuleOn + 5, 1},
    {cc::kWordRunsRuleParams + 0, 8},
    {cc::kWordRunsRuleParams + 1, 8},
    {cc::kWordRunsRuleParams + 2, 5},
    {cc::kWordRunsRuleParams + 3, 4},
    {cc::kWordRunsRuleParams + 4, 3},
    {cc::kWordRunsRuleParams + 5, 2},
    {cc::kWordRunsRuleParams + 6, 15},
    {cc::kWordRunsRuleParams + 7, 8},
    {cc::kWordCapabilityOn + 0, 1},
    {cc::kWordCapabilityOn + 1, 1},
    {cc::kWordCapabilityOn + 2, 1},
    {cc::kWordCapabilityOn + 3, 1},
    {cc::kWordCapabilityOn + 4, 1},
    {cc::kWordCapabilityOn + 5, 1},
    {cc::kWordCapabilityOn + 6, 1},
    {cc::kWordMaOrder1, 5},
    {cc::kWordTolPoints, 1},
    {cc::kWordTolNominal, 1},
    {cc::kWordMaOrder2, 3},
};
// The lower sigma multiples carry their own minus sign, -3.0 against 3.0. Given limits, standards
// and specifications begin as kUnset until the user enters them.
constexpr orvan::OptionValueDefault kValueDefaults[] = {
    {cc::kValueUpperSigma1, 3.0},
    {cc::kValueLowerSigma1, -3.0},
    {cc::kValueUpperSigma2, 3.0},
    {cc::kValueLowerSigma2, -3.0},
    {cc::kValueStdMean, kUnset},
    {cc::kValueStdSigma, kUnset},
    {cc::kValueGivenUcl1, kUnset},
    {cc::kValueGivenCl1, kUnset},
    {cc::kValueGivenLcl1, kUnset},
    {cc::kValueGivenUcl2, kUnset},
    {cc::kValueGivenCl2, kUnset},
    {cc::kValueGivenLcl2, kUnset},
    {cc::kValueRunsSigmaC + 0, 1.0},
    {cc::kValueRunsSigmaC + 1, 2.0},
    {cc::kValueRunsSigmaC + 2, 1.0},
    {cc::kValueRunsSigmaC + 3, 2.0},
    {cc::kValueUsl, kUnset},
    {cc::kValueNominal, kUnset},
    {cc::kValueLsl, kUnset},
    {cc::kValueOuterSigma1, 2.0},
    {cc::kValueInnerSigma1, 1.0},
    {cc::kValueLambda1, 0.1},
    {cc::kValueGivenOuterUpper1 + 0, kUnset},
    {cc::kValueGivenOuterUpper1 + 1, kUnset},
    {cc::kValueGivenOuterUpper1 + 2, kUnset},
    {cc::kValueGivenOuterUpper1 + 3, kUnset},
    {cc::kValueOuterSigma2, 2.0},
    {cc::kValueInnerSigma2, 1.0},
    {cc::kValueLambda2, 0.1},
    {cc::kValueGivenOuterUpper2 + 0, kUnset},
    {cc::kValueGivenOuterUpper2 + 1, kUnset},
    {cc::kValueGivenOuterUpper2 + 2, kUnset},
    {cc::kValueGivenOuterUpper2 + 3, kUnset},
    {cc::kValueCusumAlpha, 0.05},
    {cc::kValueCusumBeta, 0.05},
    {cc::kValueCusumShift, 1.0},
};

constexpr orvan::ModuleEntrySet kChartEntries{
    .dialog = chartDialog,
    .setup = chartSetup,
    .begin = chartBegin,
    .beginAgain = chartBeginAgain,
    .exclude = chartExclude,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

// The code, command and item lists are those of the X-bar and R kind, as one descriptor can hold
// only one set; chartSetup writes the actual kind's code into the record and its command into the
// casebook.
const orvan::AnalysisDescriptor kChartAnalysis{
    .name = "Vchart",
    .procCode = cc::kKinds[cc::kXbarR].code,
    .menuCommand = cc::kKinds[cc::kXbarR].command,
    .textItems = cc::kKinds[cc::kXbarR].textItems,
    .graphItems = cc::kKinds[cc::kXbarR].graphItems,
    .builders = kChartBuilders,
    .itemsWithOptions = kChartItemsWithOptions,
    .lastOptionWord = cc::kLastWord,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .input = kSubgroupInput,
    .opts = chartOptions,
    .vsave = chartSave,
    .commentary = {ChartCommentary},
    .module = &kChartEntries,
};

namespace {

// The charts' descriptor with each other input dialog's fields.
orvan::AnalysisDescriptor withInput(const orvan::AnalysisInput& input)
{
    // Copies the finished descriptor, so the three constants below must stay after kChartAnalysis
    // in this file: objects in one source file are initialized in the order they are defined.
    orvan::AnalysisDescriptor analysis = kChartAnalysis;
    analysis.input = input;
    return analysis;
}
const orvan::AnalysisDescriptor kIndividualsChartAnalysis = withInput(kIndividualsInput);
const orvan::AnalysisDescriptor kAttributeChartAnalysis = withInput(kAttributeInput);
const orvan::AnalysisDescriptor kCountsChartAnalysis = withInput(kCountsInput);

// Returns references to constants that last as long as the module, so callers may keep them. A
// kind that passes none of the tests is taken as an attribute kind, which is why callers clamp the
// number first.
const orvan::AnalysisDescriptor& chartAnalysisOf(int kind)
{
    if (cc::isSubgroupKind(kind))
        return kChartAnalysis;
    if (cc::isIndividualsKind(kind))
        return kIndividualsChartAnalysis;
    return kind == cc::kC ? kCountsChartAnalysis : kAttributeChartAnalysis;
}

} // namespace

} // namespace quental

ORVAN_MODULE_BINDING_NAMED(IsQualityLoaded, QualSetAddedText, CallQualityInterpret, "SOVRIN",
                           quental::kQualityAnalyses);
ORVAN_ANALYSIS_ENTRIES(Vchart, quental::kChartAnalysis, DialogL, SetupVariant, Begin2, BeginAgainVariant, ItemVariant,
                       OptsVariant, Vsave, RedoItem1, Exclude);
// Individ and Achart can share the descriptor because chartDialog picks the dialog from the kind
// it is passed, not from the entry's name.
ORVAN_ANALYSIS_ENTRIES(Individ, quental::kChartAnalysis, DialogL);
ORVAN_ANALYSIS_ENTRIES(Achart, quental::kChartAnalysis, DialogL, OptsVariant);

namespace {

// The lambda runs during static initialization, so both Commentator functions are registered
// before an entry is called. The constant exists only to give the registration an initializer to
// run in.
const bool qualityStarted = [] {
    modframework::moduleContext().useCommentator(quental::askCommentator);
    modframework::moduleContext().useWindowCommentator(quental::tellCommentatorWindow);
    return true;
}();

} // namespace
