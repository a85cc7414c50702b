// Subset Analysis and Row-Wise Statistics as the program runs them: twins on one
// implementation, told apart by their descriptors. ORVAN_ANALYSIS_ENTRIES exports their entries
// as CodebookDialog, CodebookSetup, ... and RowwiseDialog, RowwiseSetup, ...

#include <algorithm>
#include <string>
#include <vector>

#include "commentary/notarin.h"
#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/subset_analysis.h"
#include "modules/basic3/subset_panes.h"
#include "modules/basic3/subset_save.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/subset_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

namespace ids = resource_ids::marlock;

// Both descriptors are defined at the end of the file, because they name tables and functions
// declared in between, while those functions refer back to them. The extern declaration also gives
// these const objects external linkage, which a const at namespace scope does not have by itself.
extern const orvan::AnalysisDescriptor kSubsetAnalysis;
extern const orvan::AnalysisDescriptor kRowwiseAnalysis;

namespace {

namespace mf = modframework;
using namespace records::subset;

// The order here is the order of the texts in handedFields(): data, codes, labels, selection.
// Adding or moving a field means changing the dialog's texts in step. Labels may stay empty; codes
// and labels are read as text, so a code need not be a number.
constexpr orvan::AnalysisField kSubsetFields[] = {
    {.table = orvan::InputTable::Columns, .entry = kBData, .control = kDataField},
    {.table = orvan::InputTable::Columns, .entry = kBCodes, .values = orvan::InputValues::Text, .control = kCodesField},
    {.table = orvan::InputTable::Columns,
     .entry = kBLabels,
     .values = orvan::InputValues::Text,
     .optional = true,
     .control = kLabelsField},
    {.table = orvan::InputTable::Selection, .control = kSelectionField},
};
// One list field stands for all the data columns and asks for at least 2 entries, since a row of
// one value has nothing to summarise. With the selection that makes two texts, against four for
// Subset Analysis.
constexpr orvan::AnalysisField kRowwiseFields[] = {
    {.table = orvan::InputTable::Columns, .list = true, .minEntries = 2, .control = kDataField},
    {.table = orvan::InputTable::Selection, .control = kSelectionField},
};
// The three columns are data, codes and labels. Row-wise names no columnCount below, since the
// length of its list decides how many columns there are.
constexpr orvan::AnalysisInput kSubsetInput{.dialog = kSubsetInputDialog,
                                            .help = kSubsetInputHelp,
                                            .fields = kSubsetFields,
                                            .variableCount = 0,
                                            .columnCount = 3};
constexpr orvan::AnalysisInput kRowwiseInput{
    .dialog = kRowwiseInputDialog, .help = kRowwiseInputHelp, .fields = kRowwiseFields, .variableCount = 0};

void computeSubset(records::CProcDoc& record) { ComputeSubsetAnalysis(record); }
void computeRowwise(records::CProcDoc& record) { ComputeRowwiseStatistics(record); }

// The shells repeat the codes, dialog and help ids that the descriptors hold too, so a change to
// one of them must be made in both places.
constexpr LifeAnalysisShell kSubsetShell{kSubsetProcCode, kSubsetCommand, kSubsetInputDialog,
                                         kSubsetInputHelp, &kSubsetAnalysis, computeSubset};
constexpr LifeAnalysisShell kRowwiseShell{kRowwiseProcCode, kRowwiseCommand, kRowwiseInputDialog,
                                          kRowwiseInputHelp, &kRowwiseAnalysis, computeRowwise};

// Entries that run before a record can be asked choose their twin by this template argument.
// Functions that already hold a record ask IsRowwise instead, and so need no second instance.
template <bool Rowwise> const orvan::AnalysisDescriptor& analysisOf()
{
    return Rowwise ? kRowwiseAnalysis : kSubsetAnalysis;
}
template <bool Rowwise> const LifeAnalysisShell& shellOf() { return Rowwise ? kRowwiseShell : kSubsetShell; }

// What an accepted input dialog hands to the set-up that follows, field 1 first.
std::vector<std::string>& handedFields()
{
    // One list serves both twins. It lives from an accepted dialog to the set-up that follows, and
    // the next accepted dialog of either twin replaces it, so set-up has to run before another
    // dialog is accepted.
    static std::vector<std::string> fields;
    return fields;
}

// Returns 1 when the dialog was accepted and its texts handed on, and 0 when it was cancelled.
template <bool Rowwise>
int subsetDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int redo,
                 int)
{
    // Set before the dialog is constructed, so that whatever consults the module context from then
    // on finds this casebook.
    mf::moduleContext().setCasebook(casebook);
    std::conditional_t<Rowwise, CRowWiseStatisticsDlg, CSubsetAnalysisDlg> dialog;
    // A redo fills the dialog with the texts of the existing record. Without a record in the slot
    // the dialog opens as constructed, even when redo is set.
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(analysisOf<Rowwise>(), slot);
        // The shorter of the two lengths bounds the copy, so neither a long list of declared
        // fields nor a short one runs past an array's end.
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    // Cancelling leaves before the hand-over, so handedFields() keeps what it held.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedFields().assign(dialog.texts.begin(), dialog.texts.end());
    return 1;
}

// Takes the texts left by subsetDialog, builds the title buffer from them and passes both to the
// framework. The title holds NUL characters inside it, so it has to be handled by its length, not
// as a C string.
template <bool Rowwise>
void subsetSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
                 int)
{
    const orvan::AnalysisDescriptor& analysis = analysisOf<Rowwise>();
    std::vector<std::string>& fields = handedFields();
    // Brings the list to exactly one text for each declared field: missing ones become empty,
    // surplus ones are dropped. This also covers a set-up reached with no dialog before it.
    fields.resize(analysis.input.fields.size());
    titleBuffer = mf::LoadResString(analysis.procCode);
    // An empty field still adds its NUL, so a field's place in the buffer stays fixed. With title
    // T, data d, codes c and neither labels nor selection, the buffer is T, NUL, d, NUL, c, NUL,
    // NUL.
    for (const std::string& field : fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    mf::SetUpDeclaredInput(analysis, slot, record, frame, fields, redo);
}

template <bool Rowwise> int subsetBegin(int slot, int, int newInput)
{
    return mf::BeginDeclared(analysisOf<Rowwise>(), slot, newInput);
}

template <bool Rowwise>
void subsetBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                      records::DataSheetDocument*, records::DataSheetView*, int)
{
    mf::BeginDeclaredAgain(analysisOf<Rowwise>(), slot, record, frame, casebook);
}

// Has nothing to rebuild: it ignores its arguments and reports 1.
int subsetRedoItem1(records::PaneView*, int, int, records::PaneGraphRecord*, int, std::string&) { return 1; }

// A column that cannot be loaded leaves the panes a data error rather than old groups.
bool loadSubsetInput(orvan::AnalysisContext& context, records::CProcDoc& record, int slot)
{
    // The record itself tells which twin it belongs to, so both descriptors can share this one
    // load step.
    const orvan::AnalysisDescriptor& analysis = IsRowwise(record) ? kRowwiseAnalysis : kSubsetAnalysis;
    // A result other than 0 counts as loaded. The record's error id is not touched on this path.
    if (orvan::LoadInputColumns(context, record, analysis.input, slot) != 0)
        return true;
    // The text panes test this id before they read any group, which is what keeps figures of an
    // earlier input from being shown.
    record.errorMessageId = kErrNotLoaded;
    return false;
}

// The compute step knows only the slot, whereas the shells' compute functions are given the
// record. A slot without a record is passed over.
void computeGroups(int slot, int)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        IsRowwise(*record) ? ComputeRowwiseStatistics(*record) : ComputeSubsetAnalysis(*record);
}

std::string statisticsText(records::CProcDoc& record)
{
    // The page width is asked for each time the text is built, so the table is divided into blocks
    // for the width in force at that moment.
    return SubsetStatisticsText(record, notarin::GetPageWidth());
}
// Gives the table the same signature as SubsetSummaryText, which takes a record that is not const,
// so that both fit LifeTextPane.
std::string meansTableText(records::CProcDoc& record) { return SubsetMeansTableText(record); }

// Items count from 1 and the flags from 0: item 9 sets itemDirty[8]. An item of 0 would wrap round
// to a huge index, so callers test for it first.
void markDirty(records::CProcDoc& record, int item)
{
    record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    record.UpdateAllViews(nullptr, 0, nullptr);
}

// Returns a reference, so the option code below reads and writes a word through the same call.
int& word(records::CProcDoc& record, int w) { return record.optionBlock1[static_cast<std::size_t>(w)]; }

// Each branch pairs two functions: the first fills the dialog from the record, the second writes
// the dialog's choices back. The result is 0 without a record or after a cancel, and 1 otherwise.
template <bool Rowwise> int subsetOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    records::CProcDoc& r = *record;
    bool accepted = false;
    int alsoDirty = 0;
    if (item == kStatisticsItem) {
        accepted = orvan::RunDialog<CSummaryStatisticsOptionsDlg>(
            [&](CSummaryStatisticsOptionsDlg& d) {
                // Word k belongs to statistic k + 1. The count has no word, because the Summary
                // Statistics show it regardless.
                for (std::size_t k = 0; k < d.shown.size(); ++k)
                    d.shown[k] = word(r, kOptShowFirst + static_cast<int>(k));
            },
            [&](const CSummaryStatisticsOptionsDlg& d) {
                for (std::size_t k = 0; k < d.shown.size(); ++k)
                    word(r, kOptShowFirst + static_cast<int>(k)) = d.shown[k];
            });
    } else if (item == kMeansTableItem) {
        accepted = orvan::RunDialog<CMeansTableOptionsDlg>(
            [&](CMeansTableOptionsDlg& d) {
                d.intervals = word(r, kOptIntervals);
                d.level = r.optionValue(kValueLevel);
            },
            [&](const CMeansTableOptionsDlg& d) {
                word(r, kOptIntervals) = d.intervals;
                r.setOptionValue(kValueLevel, d.level);
                if (Rowwise)
                    r.keepScaling = 1;
            });
        alsoDirty = kMeansPlotItem;
    } else if (item == kMeansPlotItem) {
        accepted = orvan::RunDialog<CSubsetMeansPlotOptionsDialog>(
            [&](CSubsetMeansPlotOptionsDialog& d) {
                d.points = word(r, kOptMeansPoints);
                d.lines = word(r, kOptMeansLines);
                d.showData = word(r, kOptShowData);
                d.intervals = word(r, kOptIntervals);
                d.level = r.optionValue(kValueLevel);
            },
            [&](const CSubsetMeansPlotOptionsDialog& d) {
                // Must come before the words are overwritten: once the new intervals are stored,
                // the comparison would find them equal each time. Switching intervals on or off
                // changes the height of the bars and so calls for a new scale.
                r.keepScaling = d.intervals == word(r, kOptIntervals) ? 1 : 0;
                word(r, kOptMeansPoints) = d.points;
                word(r, kOptMeansLines) = d.lines;
                word(r, kOptShowData) = d.showData;
                word(r, kOptIntervals) = d.intervals;
                r.setOptionValue(kValueLevel, d.level);
            });
        alsoDirty = kMeansTableItem;
    } else if (item >= kMedianPlotItem && item <= kRangePlotItem) {
        // The three plots share one dialog, and the item's distance from the Means Plot picks
        // their words: the Median Plot uses kOptMeansPoints + 1, the Range Plot kOptMeansPoints +
        // 3.
        accepted = orvan::RunDialog<CPlotOptionsDialog>(
            [&](CPlotOptionsDialog& d) {
                d.points = word(r, kOptMeansPoints + item - kMeansPlotItem);
                d.lines = word(r, kOptMeansLines + item - kMeansPlotItem);
            },
            [&](const CPlotOptionsDialog& d) {
                word(r, kOptMeansPoints + item - kMeansPlotItem) = d.points;
                word(r, kOptMeansLines + item - kMeansPlotItem) = d.lines;
                // Showing or hiding points and lines does not change the range plotted, so the
                // present scale can stay.
                r.keepScaling = 1;
            });
    } else if (item == kBoxPlotItem) {
        accepted = orvan::RunDialog<CBoxWhiskerOptionsDialog>(
            [&](CBoxWhiskerOptionsDialog& d) {
                d.horizontal = word(r, kOptBoxHorizontal);
                d.notch = word(r, kOptBoxNotch);
                d.outliers = word(r, kOptBoxOutliers);
                d.mean = word(r, kOptBoxMean);
            },
            [&](const CBoxWhiskerOptionsDialog& d) {
                // A new direction is scaled afresh.
                if (d.horizontal != word(r, kOptBoxHorizontal))
                    r.keepScaling = 0;
                // The direction is compared above before this line replaces it. When it is
                // unchanged, keepScaling is left as it was rather than set to 1.
                word(r, kOptBoxHorizontal) = d.horizontal;
                word(r, kOptBoxNotch) = d.notch;
                word(r, kOptBoxOutliers) = d.outliers;
                word(r, kOptBoxMean) = d.mean;
            });
    } else {
        // Items without options get a message and the result 1, the same as an accepted dialog,
        // though no option has changed and nothing is marked dirty.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    AfterOptions(shellOf<Rowwise>(), view, slot, item, false);
    // The Means Table and the Means Plot share their intervals.
    if (alsoDirty != 0)
        markDirty(r, alsoDirty);
    return 1;
}

void subsetSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        SaveSubsetResults(*record);
}

// Found by position, item 1 first: items 1 to 3 are texts, 8 to 13 are graphs, and 4 to 7 and 14
// have no builder. SubsetGraphPane tells its six items apart by the item number it is given.
constexpr orvan::PaneBuilder kBuilders[] = {
    LifeTextPane<SubsetSummaryText>,
    LifeTextPane<statisticsText>,
    LifeTextPane<meansTableText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    SubsetGraphPane,
    SubsetGraphPane,
    SubsetGraphPane,
    SubsetGraphPane,
    SubsetGraphPane,
    SubsetGraphPane,
    nullptr,
};
// Must agree with the branches of subsetOptions: an item listed here without a branch there would
// only bring up the message that it has no options.
constexpr int kItemsWithOptions[] = {kStatisticsItem, kMeansTableItem, kMeansPlotItem, kMedianPlotItem,
                                     kSigmaPlotItem,  kRangePlotItem,  kBoxPlotItem};

// Average, median and standard deviation shown; Row-wise also the range.
template <bool Rowwise> constexpr orvan::OptionWordDefault kWordDefaults[] = {
    {kOptMeansPoints, 1},
    {kOptMeansPoints + 1, 1},
    {kOptMeansPoints + 2, 1},
    {kOptMeansPoints + 3, 1},
    {kOptShowFirst, 1},
    {kOptShowFirst + 1, 1},
    {kOptShowFirst + 5, 1},
    {kOptShowFirst + 9, Rowwise ? 1 : 0},
    {kOptIntervals, 1},
    {kOptShowData, 0},
    {kOptBoxHorizontal, 1},
    {kOptBoxNotch, 0},
    {kOptBoxOutliers, 1},
    {kOptBoxMean, 1},
};
// The level is a percentage, not a fraction: HalfWidth divides it by 200, so 95.0 leads to the
// 0.975 quantile.
constexpr orvan::OptionValueDefault kValueDefaults[] = {{kValueLevel, 95.0}};

// A static member of a template gives each twin a set with an address of its own, which its
// descriptor can point to.
template <bool Rowwise> struct SubsetEntries {
    static constexpr orvan::ModuleEntrySet set{
        .dialog = subsetDialog<Rowwise>,
        .setup = subsetSetup<Rowwise>,
        .begin = subsetBegin<Rowwise>,
        .beginAgain = subsetBeginAgain<Rowwise>,
        .redoItem1 = subsetRedoItem1,
        .enterPane = EnterPane,
    };
};

} // namespace

// The summary pane writes the error message itself, below the list of inputs, which goes with
// summaryShowsError here.
const orvan::AnalysisDescriptor kSubsetAnalysis{
    .name = "Codebook",
    .procCode = kSubsetProcCode,
    .menuCommand = kSubsetCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults<false>,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kSubsetInput,
    .steps = {.compute = computeGroups, .load = loadSubsetInput},
    .opts = subsetOptions<false>,
    .vsave = subsetSave,
    .commentary = {SubsetInterpret},
    .module = &SubsetEntries<false>::set,
};

// Differs from its twin in name, codes, input, the default of the range word, and the instances
// behind opts and module. Builders, steps, saving and commentary are shared and rely on IsRowwise,
// so a change to one of them touches both analyses.
const orvan::AnalysisDescriptor kRowwiseAnalysis{
    .name = "Rowwise",
    .procCode = kRowwiseProcCode,
    .menuCommand = kRowwiseCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults<true>,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kRowwiseInput,
    .steps = {.compute = computeGroups, .load = loadSubsetInput},
    .opts = subsetOptions<true>,
    .vsave = subsetSave,
    .commentary = {SubsetInterpret},
    .module = &SubsetEntries<true>::set,
};

} // namespace tervale

ORVAN_ANALYSIS_ENTRIES(Codebook, tervale::kSubsetAnalysis);
ORVAN_ANALYSIS_ENTRIES(Rowwise, tervale::kRowwiseAnalysis);
