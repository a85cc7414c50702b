// Response Surfaces as the program runs it: its descriptor (its input, the summary, the surface
// and the contour plot) and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as
// SurfplotDialog, SurfplotSetup, SurfplotBegin, SurfplotBeginAgain, SurfplotItem, SurfplotOpts,
// SurfplotVsave, SurfplotRedoItem1 and SurfplotExclude.

#include <algorithm>
#include <string>

#include "kit/analysis_begin.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/life_entries.h"
#include "modules/basic3/surface_function.h"
#include "modules/basic3/surfplot_panes.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/surfplot_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {

namespace ids = resource_ids::marlock;

// Declared ahead because the functions below use the descriptor while its definition needs their
// addresses. The extern also gives this const object external linkage, which it would otherwise
// lack.
extern const orvan::AnalysisDescriptor kSurfplotAnalysis;

namespace {

namespace mf = modframework;
using namespace records::surfplot;

// What an accepted input dialog hands to the set-up that follows.
struct Handed {
    std::string function;
    // The order is X from, X to, Y from, Y to; surfplotSetup copies the four by index, so it must
    // match the order of the option values that start at kValueXFrom.
    double range[4] = {0.0, 1.0, 0.0, 1.0};
};
// One object serves all slots. An accepted dialog overwrites it and a cancelled one leaves it
// alone, so surfplotSetup has to run before another dialog is accepted.
Handed& handed()
{
    static Handed values;
    return values;
}

// The input dialog's one field: the function, typed text that the set-up cuts into table A's
// entries 0 to 10 (the Input command joins them again). The ranges of X and Y are numbers of
// option block 2, no field; no column of the sheet is an input.
constexpr orvan::AnalysisField kFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = 0,
     .values = orvan::InputValues::Text,
     .control = ids::kEntryField3},
};
constexpr orvan::AnalysisInput kInput{
    .dialog = kInputDialog, .help = kInputHelp, .fields = kFields, .variableCount = kFunctionEntries, .columnCount = 0};

// Returns a reference into the record, so callers both read and assign option words through it.
int& word(records::CProcDoc& record, int w) { return record.optionBlock1[static_cast<std::size_t>(w)]; }

// The first characters of the function, one per word, blank-padded.
void storeSignature(records::CProcDoc& record, const std::string& text)
{
    // The cast keeps characters above 127 from being stored as negative numbers. signatureDiffers
    // must pad and cast in the same way, or an unchanged function would look new.
    for (int k = 0; k < kSignatureLength; ++k)
        word(record, kOptSignatureFirst + k) =
            k < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) : ' ';
}

// Only the first kSignatureLength characters are compared, so two functions that first differ
// after them count as the same. The padding makes a shortened function differ: "X+Y" against a
// stored "X+Y*2" fails at the fourth character, blank against '*'.
bool signatureDiffers(records::CProcDoc& record, const std::string& text)
{
    for (int k = 0; k < kSignatureLength; ++k) {
        const int expected =
            k < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) : ' ';
        if (word(record, kOptSignatureFirst + k) != expected)
            return true;
    }
    return false;
}

// Missing in all three values stands for levels that are not set, so that they are found from the
// function instead of from earlier choices.
void automaticLevels(records::CProcDoc& record)
{
    for (int k : {kValueLevelFrom, kValueLevelTo, kValueLevelBy})
        record.setOptionValue(k, records::kMissing);
}

int surfplotDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*,
                   int redo, int)
{
    mf::moduleContext().setCasebook(casebook);
    CResponseSurfacesDlg dialog;
    // Only a redo with a record in the slot fills the dialog from earlier input; otherwise it
    // opens with the values it was constructed with.
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        dialog.function = SurfaceFunctionOf(*record);
        dialog.xFrom = record->optionValue(kValueXFrom);
        dialog.xTo = record->optionValue(kValueXTo);
        dialog.yFrom = record->optionValue(kValueYFrom);
        dialog.yTo = record->optionValue(kValueYTo);
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Line breaks go here, before the text is handed on, so the title, the signature and the
    // stored function all use the same single line.
    handed() = {JoinFunctionLines(dialog.function), {dialog.xFrom, dialog.xTo, dialog.yFrom, dialog.yTo}};
    return 1;
}

void surfplotSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                   int redo, int)
{
    const Handed& values = handed();
    // The function is passed as a span of one text, matching the one declared field. If this
    // fails, neither the title nor the record's options are touched here.
    if (!mf::SetUpDeclaredInput(kSurfplotAnalysis, slot, record, frame, {&values.function, 1}, redo))
        return;
    titleBuffer = mf::LoadResString(kTitleString);
    // The buffer carries two strings, the title and the function, parted by a null character. It
    // is pushed as a character because appending the literal "\0" would add nothing.
    titleBuffer.push_back('\0');
    titleBuffer += values.function;
    for (int k = 0; k < 4; ++k)
        record->setOptionValue(kValueXFrom + k, values.range[k]);
    // A new analysis starts with automatic levels. A redo that keeps the function keeps the levels
    // chosen in the options dialogs, even if the ranges of X and Y have changed.
    if (!redo) {
        automaticLevels(*record);
        storeSignature(*record, values.function);
    } else if (signatureDiffers(*record, values.function)) {
        // Another function: its levels are found anew, and the next change is told from it.
        automaticLevels(*record);
        storeSignature(*record, values.function);
    }
    StoreSurfaceFunction(*record, values.function);
}

// 1 whatever the function's check found (the panes say what it was).
int surfplotBegin(int slot, int, int)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    orvan::StartBegin(*record, orvan::tabularOptionsMask(kSurfplotAnalysis),
                      orvan::graphicalOptionsMask(kSurfplotAnalysis));
    // Without a current casebook there is nothing to mark the record against, so each item is
    // simply flagged for building.
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        orvan::MarkBegun(*record, *casebook);
    else
        record->itemDirty.fill(1);
    const platform::WaitCursor wait;
    CheckSurfplotFunction(*record);
    return 1;
}

void surfplotBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, records::DataSheetDocument*, records::DataSheetView*, int)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    // The record is filed and the casebook set before surfplotBegin is called, because that
    // function takes only the slot and looks both of them up again.
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        orvan::StartBeginAgain(*record, *casebook, kCommand, mf::moduleContext().sheet().rowCount());
        orvan::TakeLaunchValues(*record, *casebook);
    }
    surfplotBegin(slot, 0, 0);
}

int surfplotRedoItem1(records::PaneView* view, int slot, int, records::PaneGraphRecord*, int, std::string&)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        // The check comes before the summary is built, so that the pane reports on the function as
        // it now stands. The inner block ends the wait cursor once the check is done.
        CheckSurfplotFunction(*record);
    }
    orvan::BuildModuleItem(kSurfplotAnalysis, view, slot, kSummaryItem, nullptr);
    // The summary has just been built; the other items are only flagged. Items count from 1 and
    // their flags from 0, hence the item - 1.
    for (int item = 2; item <= records::kItemCount; ++item)
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    return 1;
}

ContourLevelFields levelsOf(const records::CProcDoc& r)
{
    return {r.optionValue(kValueLevelFrom), r.optionValue(kValueLevelTo), r.optionValue(kValueLevelBy)};
}

void storeLevels(records::CProcDoc& r, const ContourLevelFields& levels)
{
    r.setOptionValue(kValueLevelFrom, levels.from);
    r.setOptionValue(kValueLevelTo, levels.to);
    r.setOptionValue(kValueLevelBy, levels.by);
}

int surfplotOptions(records::PaneView*, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    records::CProcDoc& r = *record;
    // A record whose input is not in the file gets no options at all. With another error only the
    // summary passes, and it ends in the message that the pane has no options.
    if (r.errorMessageId == ids::kInputNotInFile || (r.errorMessageId != 0 && item != kSummaryItem))
        return 0;
    bool accepted = false;
    if (item == kSurfaceItem) {
        // The first function copies the record's options into the dialog and the second copies
        // them back. An option added to one must be added to the other, or the user's change is
        // lost or overwritten by a default.
        accepted = orvan::RunDialog<CSurfacePlotOptionsDlg>(
            [&](CSurfacePlotOptionsDlg& d) {
                d.type = word(r, kOptSurfaceType);
                d.horizontal = word(r, kOptHorizontalDivisions);
                d.vertical = word(r, kOptVerticalDivisions);
                d.resolution = word(r, kOptSurfaceResolution);
                d.below = word(r, kOptContoursBelow);
                d.style = word(r, kOptBelowStyle);
                d.levels = levelsOf(r);
            },
            [&](const CSurfacePlotOptionsDlg& d) {
                word(r, kOptSurfaceType) = d.type;
                word(r, kOptHorizontalDivisions) = d.horizontal;
                word(r, kOptVerticalDivisions) = d.vertical;
                word(r, kOptSurfaceResolution) = d.resolution;
                word(r, kOptContoursBelow) = d.below;
                word(r, kOptBelowStyle) = d.style;
                storeLevels(r, d.levels);
            });
    } else if (item == kContourItem) {
        accepted = orvan::RunDialog<CContourPlotOptionsDlg>(
            [&](CContourPlotOptionsDlg& d) {
                d.style = word(r, kOptContourStyle);
                d.resolution = word(r, kOptContourResolution);
                d.levels = levelsOf(r);
            },
            [&](const CContourPlotOptionsDlg& d) {
                word(r, kOptContourStyle) = d.style;
                word(r, kOptContourResolution) = d.resolution;
                storeLevels(r, d.levels);
            });
    } else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
    r.errorMessageId = 0;
    // The levels are shared: both graphs are drawn again.
    r.itemDirty[static_cast<std::size_t>(kSurfaceItem - 1)] = 1;
    r.itemDirty[static_cast<std::size_t>(kContourItem - 1)] = 1;
    // The flags are set before the views are told, so a redraw started by this call already finds
    // both graphs marked.
    r.UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

// The position in this table selects the builder: the summary comes first, then six empty places,
// then the surface and the contour plot. Removing a null would shift both graphs to other items.
constexpr orvan::PaneBuilder kBuilders[] = {
    LifeTextPane<SurfplotSummaryText>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    SurfplotSurfacePane,               SurfplotContourPane,
};
constexpr int kItemsWithOptions[] = {kSurfaceItem, kContourItem};
// The signature and the contour levels are not listed here, since surfplotSetup fills them for a
// new analysis.
constexpr orvan::OptionWordDefault kWordDefaults[] = {
    {kOptContoursBelow, 0},
    {kOptAutomaticIntervals, kDefaultIntervals},
    {kOptSpare36, kDefaultIntervals},
    {kOptHorizontalDivisions, kDefaultDivisions},
    {kOptVerticalDivisions, kDefaultDivisions},
    {kOptSurfaceReset, 0},
    {kOptContourReset, 0},
    {kOptSurfaceResolution, kDefaultResolution},
    {kOptContourResolution, kDefaultResolution},
    {kOptSurfaceType, kWireFrame},
    {kOptBelowStyle, kLines},
    {kOptContourStyle, kLines},
};

constexpr orvan::ModuleEntrySet kEntries{
    .dialog = surfplotDialog,
    .setup = surfplotSetup,
    .begin = surfplotBegin,
    .beginAgain = surfplotBeginAgain,
    .redoItem1 = surfplotRedoItem1,
    .enterPane = EnterPane,
};

} // namespace

// Joins the tables and functions above into one object. The begin function succeeds even when the
// function of X and Y was rejected, so the summary has to be able to show the error.
const orvan::AnalysisDescriptor kSurfplotAnalysis{
    .name = "Surfplot",
    .procCode = kProcCode,
    .menuCommand = kCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults,
    .summaryShowsError = true,
    .input = kInput,
    .opts = surfplotOptions,
    .commentary = {SurfplotInterpret},
    .module = &kEntries,
};

} // namespace tervale

// Stands outside the namespace, so the descriptor is named in full.
ORVAN_ANALYSIS_ENTRIES(Surfplot, tervale::kSurfplotAnalysis);
