/*
 * Turns an analysis descriptor into a set of exported functions, one per form, each a thin call
 * into an inline RunEntry function. Those functions look up a callback and fall back to a fixed
 * answer, or do nothing, when it is absent. Item and options calls first settle which descriptor
 * serves the slot, then go through BuildModuleItem or RunModuleOptions, unless the entry set has
 * its own options callback. The macros walk the list of forms by repeated preprocessor scans and
 * check each function at compile time against its entry type and its listed form.
 */
#pragma once

// The entries a module exports for an analysis, made from its descriptor by one macro:
//
//     ORVAN_ANALYSIS_ENTRIES(GLM, kGlmAnalysis);
//
// gives GLMDialog, GLMSetup, GLMBegin, GLMBeginAgain, GLMItem, GLMOpts, GLMVsave, GLMRedoItem1
// and GLMExclude in the forms by which the program binds a module analysis launched with a
// variant number (records/entry_points.h), each checked against its entry type. An analysis
// that the program binds by other forms names them after the descriptor, each by its entry
// type's name without "Entry":
//
//     ORVAN_ANALYSIS_ENTRIES(Pcomp, kPcompAnalysis, DialogM, Setup, Begin, BeginAgain, Item, Opts, Vsave);
//
// and makes only the entries named. The item entry builds the item with the descriptor's builder,
// the options entry runs its options and the Save Results entry its Save Results; the others
// run the descriptor's module entry set, the variant 0 in a form without it.

#include <cstddef>
#include <string>
#include <type_traits>

#include "kit/analysis_descriptor.h"
#include "records/entry_points.h"
#include "records/module_entry_forms.h"
#include "records/export.h"

namespace orvan {

// The builder of the item (builders[item - 1]) run on the pane: its result, or 0 when the
// descriptor has no builder for the item.
inline int buildDescribedItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item)
{
    // Items count from 1 and builders from 0: with three builders, item 3 runs builders[2] and
    // item 4 is turned away. The first test matters for item 0, which would pass the size test and
    // then index with -1 cast to a huge unsigned value.
    if (item < 1 || static_cast<std::size_t>(item) > analysis.builders.size())
        return 0;
    const PaneBuilder builder = analysis.builders[static_cast<std::size_t>(item - 1)];
    // A null place in the list keeps the numbers of the items after it. It answers 0 just as an
    // item out of range does, and BuildModuleItem drops that result.
    return builder ? builder(view, slot, item) : 0;
}

// The module's item entry: the pane's graph record handed to the module, the wait cursor while
// the item's builder runs, and the pane repainted.
ORVAN_EXPORT void BuildModuleItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                                  records::PaneGraphRecord* graph);
// The module's options entry: 1 without options.
ORVAN_EXPORT int RunModuleOptions(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                                  records::PaneGraphRecord* graph);

// The analysis a slot's entries serve: the entry set's choice where one set of entries serves
// several (a method the record keeps), else the descriptor itself.
inline const AnalysisDescriptor& EntryAnalysis(const AnalysisDescriptor& analysis, int slot, int variant)
{
    // The item and options entries below go through this choice; the other entries use the
    // descriptor named in the macro. The chosen descriptor can have a different entry set, and its
    // own analysisOf is not asked again.
    const ModuleEntrySet* set = analysis.module;
    return set && set->analysisOf ? set->analysisOf(slot, variant) : analysis;
}

// What the entries below run, whatever their form.
inline int RunEntryDialog(const AnalysisDescriptor& analysis, int slot, records::COrvanDoc* casebook,
                          records::DataSheetDocument* sheetDoc, records::DataSheetView* sheetView, int redo, int variant)
{
    // Without a dialog callback the answer is 0, unlike begin, redo and exclude below, which
    // answer 1 when they have nothing to run. The sheet pointers are null when the call comes
    // through the DialogS or DialogG form.
    const ModuleEntrySet* set = analysis.module;
    return set && set->dialog ? set->dialog(slot, casebook, sheetDoc, sheetView, redo, variant) : 0;
}
inline void RunEntrySetup(const AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                          records::AnalysisFrame* frame, std::string& titleBuffer, int redo, int variant)
{
    // With no setup callback titleBuffer keeps whatever the caller put in it.
    if (const ModuleEntrySet* set = analysis.module; set && set->setup)
        set->setup(slot, record, frame, titleBuffer, redo, variant);
}
// The begin's answer: nonzero when the analysis began, 0 when it stopped after saying why; an
// entry set without a begin has nothing to begin.
inline int RunEntryBegin(const AnalysisDescriptor& analysis, int slot, int a, int b)
{
    // The Begin form passes 0 for both a and b, and Begin1 passes 0 for b, so a begin callback
    // cannot tell a missing argument from a real 0.
    const ModuleEntrySet* set = analysis.module;
    return set && set->begin ? set->begin(slot, a, b) : 1;
}
inline void RunEntryBeginAgain(const AnalysisDescriptor& analysis, int slot, records::CProcDoc* record,
                               records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                               records::DataSheetDocument* sheetDoc, records::DataSheetView* sheetView, int variant)
{
    if (const ModuleEntrySet* set = analysis.module; set && set->beginAgain)
        set->beginAgain(slot, record, frame, casebook, sheetDoc, sheetView, variant);
}
inline void RunEntryItem(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                         records::PaneGraphRecord* graph, int variant)
{
    // The descriptor is chosen first, so the enterPane that receives the graph record and the
    // builder that runs belong to the same analysis. The variant is used up by this choice:
    // neither of them receives it.
    BuildModuleItem(EntryAnalysis(analysis, slot, variant), view, slot, item, graph);
}
// The options: the entry set's own options entry where it has one; else the descriptor's
// options, and in a form with a text the entry set's text handed back (where it has one).
inline int RunEntryOptions(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                           records::PaneGraphRecord* graph, int variant, std::string* text)
{
    // The options callback is taken from the served descriptor's entry set. Where that differs
    // from analysis.module, an options callback set on the latter is not run.
    const AnalysisDescriptor& served = EntryAnalysis(analysis, slot, variant);
    const ModuleEntrySet* set = served.module;
    // An entry set's own options callback replaces the whole path below: enterPane is not called
    // here, the descriptor's opts are not run and optionsText is not asked. The callback gets the
    // graph record itself.
    if (set && set->options) {
        std::string unused;
        // The callback needs a string it can write to, so a form without a text lends it a local
        // one that is dropped on return. A caller's string is passed as it stands, not emptied
        // first.
        return set->options(view, slot, item, graph, variant, text ? *text : unused);
    }
    // This answers 1 when the descriptor has no opts, so such an analysis counts as changed and
    // its text is still fetched below.
    const int changed = RunModuleOptions(served, view, slot, item, graph);
    // The text is read after the options have run, so that it can reflect what they changed. An
    // answer of 0 stores an empty string; without an optionsText callback the caller's string is
    // left as it was.
    if (text && set && set->optionsText)
        *text = changed ? set->optionsText(slot) : std::string();
    return changed;
}
inline int RunEntryRedoItem1(const AnalysisDescriptor& analysis, records::PaneView* view, int slot, int item,
                             records::PaneGraphRecord* graph, int variant, std::string& text)
{
    const ModuleEntrySet* set = analysis.module;
    // With no redoItem1 the answer is 1 and the text stays untouched. No enterPane call comes
    // first on this path, so the callback has the graph record from its argument alone.
    return set && set->redoItem1 ? set->redoItem1(view, slot, item, graph, variant, text) : 1;
}
inline void RunEntryVsave(const AnalysisDescriptor& analysis, int slot)
{
    // Save Results hangs on the descriptor itself, not on its entry set, so it runs even where
    // module is null.
    if (analysis.vsave)
        analysis.vsave(slot);
}
inline int RunEntryExclude(const AnalysisDescriptor& analysis, int slot, int row)
{
    const ModuleEntrySet* set = analysis.module;
    // The caller cannot tell from an answer of 1 whether a callback ran.
    return set && set->exclude ? set->exclude(slot, row) : 1;
}

} // namespace orvan

// One of the two neighbours in the last argument expands to nothing: with Pcomp's forms the
// standard list is empty, and with GLM's bare call the given list is. No comma stands between
// them, since it would add an empty form.
#define ORVAN_ANALYSIS_ENTRIES(Prefix, descriptor, ...)                                                               \
    ORVAN_EACH_ENTRY_FORM(Prefix, descriptor, __VA_ARGS__ ORVAN_STANDARD_FORMS_UNLESS(__VA_ARGS__))

// The forms of an analysis launched with a variant number, where the descriptor names none.
#define ORVAN_STANDARD_FORMS_UNLESS(...) ORVAN_STANDARD_FORMS_UNLESS_I(__VA_OPT__(NAMED))
// Pastes NAMED or nothing onto the prefix: given the form Item the result is
// ORVAN_STANDARD_FORMS_NAMED, which is empty, and given none it is ORVAN_STANDARD_FORMS_, the list
// below. That name therefore needs its trailing underscore.
#define ORVAN_STANDARD_FORMS_UNLESS_I(named) ORVAN_STANDARD_FORMS_##named
#define ORVAN_STANDARD_FORMS_NAMED
// The list applies as a whole: naming even one form replaces it, so an analysis that differs in
// one entry must name the others it still wants. It is expanded as an argument of
// ORVAN_EACH_ENTRY_FORM, so its commas separate the forms by the time the next macro splits off
// the first.
#define ORVAN_STANDARD_FORMS_                                                                                         \
    DialogL, SetupVariant, Begin2, BeginAgainVariant, ItemVariant, OptsLong, Vsave, RedoItem1, Exclude

// ORVAN_ENTRY_FORM_<form>(Prefix, descriptor) for each form in turn.
#define ORVAN_EACH_ENTRY_FORM(Prefix, descriptor, ...)                                                                \
    __VA_OPT__(ORVAN_ENTRY_FORMS_RESCAN(ORVAN_EACH_ENTRY_FORM_I(Prefix, descriptor, __VA_ARGS__)))
// Emits the first form, then leaves a call for the rest that is not yet expanded. A macro cannot
// expand inside its own expansion, so the next step hides behind ORVAN_EACH_ENTRY_FORM_AGAIN until
// a later scan. For DialogM, Setup, Begin the first scan makes the dialog, the second the setup
// and the third the begin, where __VA_OPT__ finds nothing more and ends the chain. The semicolon
// closes the last static_assert of the form before.
#define ORVAN_EACH_ENTRY_FORM_I(Prefix, descriptor, form, ...)                                                        \
    ORVAN_ENTRY_FORM_##form(Prefix, descriptor)                                                                       \
        __VA_OPT__(; ORVAN_EACH_ENTRY_FORM_AGAIN ORVAN_ENTRY_FORMS_PARENS(Prefix, descriptor, __VA_ARGS__))
// Has to be a macro of its own: parentheses written directly after ORVAN_EACH_ENTRY_FORM_AGAIN
// would expand it in the same scan, where the name it yields is still blocked.
#define ORVAN_ENTRY_FORMS_PARENS ()
// Yields the stepping macro's name without arguments; the argument list that stands after it in
// the text turns the name into a call.
#define ORVAN_EACH_ENTRY_FORM_AGAIN() ORVAN_EACH_ENTRY_FORM_I
// Each nested call scans its argument again, and each scan frees one more form. Four _I calls with
// four _II calls in each give at least 4 x 4 = 16 scans, enough for the nine standard forms. A
// list that outran the scans would leave an unexpanded ORVAN_EACH_ENTRY_FORM_AGAIN behind, which
// does not compile.
#define ORVAN_ENTRY_FORMS_RESCAN(...)                                                                                 \
    ORVAN_ENTRY_FORMS_RESCAN_I(ORVAN_ENTRY_FORMS_RESCAN_I(ORVAN_ENTRY_FORMS_RESCAN_I(ORVAN_ENTRY_FORMS_RESCAN_I(__VA_ARGS__))))
// More nesting here makes room for longer lists: five calls would give at least 4 x 5 = 20 scans.
#define ORVAN_ENTRY_FORMS_RESCAN_I(...) ORVAN_ENTRY_FORMS_RESCAN_II(ORVAN_ENTRY_FORMS_RESCAN_II(ORVAN_ENTRY_FORMS_RESCAN_II(ORVAN_ENTRY_FORMS_RESCAN_II(__VA_ARGS__))))
#define ORVAN_ENTRY_FORMS_RESCAN_II(...) __VA_ARGS__

// One entry per form, named by the prefix and the entry, checked against its entry type and
// against the form its analysis' line in the list of module analyses has the program call it in.
#define ORVAN_ENTRY_FORM_CHECKED(name, type, form)                                                                    \
    static_assert(std::is_same_v<decltype(name), records::type>);                                                     \
    static_assert(records::listedFormAgrees(#name, records::EntryForm::form),                                         \
                  #name " is exported in a form other than the one its line in records/module_analyses.h gives")

// The checks end without a semicolon: the stepping macro puts one between forms, and the user of
// ORVAN_ANALYSIS_ENTRIES writes the last. The descriptor and the name records are used as written,
// so both must be visible where the macro stands. Two dialog forms under one prefix would overload
// the function and make decltype(name) ambiguous in the second check.
#define ORVAN_ENTRY_FORM_DialogL(Prefix, descriptor)                                                                  \
    ORVAN_ENTRY int Prefix##Dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,     \
                                   records::DataSheetView* sheetView, int redo, int variant)                         \
    {                                                                                                                 \
        return orvan::RunEntryDialog(descriptor, slot, casebook, sheetDoc, sheetView, redo, variant);                 \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Dialog, DialogEntryL, DialogL)
// The callback receives 0 for the variant this form lacks.
#define ORVAN_ENTRY_FORM_DialogM(Prefix, descriptor)                                                                  \
    ORVAN_ENTRY int Prefix##Dialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,     \
                                   records::DataSheetView* sheetView, int redo)                                      \
    {                                                                                                                 \
        return orvan::RunEntryDialog(descriptor, slot, casebook, sheetDoc, sheetView, redo, 0);                       \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Dialog, DialogEntryM, DialogM)
// The data sheet pointers are not part of this form: a call with slot 2 and redo 1 reaches the
// callback as dialog(2, casebook, nullptr, nullptr, 1, 0).
#define ORVAN_ENTRY_FORM_DialogS(Prefix, descriptor)                                                                  \
    ORVAN_ENTRY int Prefix##Dialog(int slot, records::COrvanDoc* casebook, int redo)                                  \
    {                                                                                                                 \
        return orvan::RunEntryDialog(descriptor, slot, casebook, nullptr, nullptr, redo, 0);                          \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Dialog, DialogEntryS, DialogS)
// Redo comes before variant. Both are int, so the type check would not notice them exchanged in
// the body.
#define ORVAN_ENTRY_FORM_DialogG(Prefix, descriptor)                                                                  \
    ORVAN_ENTRY int Prefix##Dialog(int slot, records::COrvanDoc* casebook, int redo, int variant)                     \
    {                                                                                                                 \
        return orvan::RunEntryDialog(descriptor, slot, casebook, nullptr, nullptr, redo, variant);                    \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Dialog, DialogEntryG, DialogG)
#define ORVAN_ENTRY_FORM_Setup(Prefix, descriptor)                                                                    \
    ORVAN_ENTRY void Prefix##Setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,               \
                                   std::string& titleBuffer, int redo)                                               \
    {                                                                                                                 \
        orvan::RunEntrySetup(descriptor, slot, record, frame, titleBuffer, redo, 0);                                  \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Setup, SetupEntry, Setup)
// Runs the same setup callback as the form above, so an analysis can move between the two without
// a new callback, provided its line in the list of module analyses moves too.
#define ORVAN_ENTRY_FORM_SetupVariant(Prefix, descriptor)                                                             \
    ORVAN_ENTRY void Prefix##Setup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,               \
                                   std::string& titleBuffer, int redo, int variant)                                  \
    {                                                                                                                 \
        orvan::RunEntrySetup(descriptor, slot, record, frame, titleBuffer, redo, variant);                            \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Setup, SetupEntryVariant, SetupVariant)
#define ORVAN_ENTRY_FORM_Begin(Prefix, descriptor)                                                                    \
    ORVAN_ENTRY int Prefix##Begin(int slot)                                                                           \
    {                                                                                                                 \
        return orvan::RunEntryBegin(descriptor, slot, 0, 0);                                                          \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Begin, BeginEntry, Begin)
// A call with slot 3 and a equal to 7 runs begin(3, 7, 0).
#define ORVAN_ENTRY_FORM_Begin1(Prefix, descriptor)                                                                   \
    ORVAN_ENTRY int Prefix##Begin(int slot, int a)                                                                    \
    {                                                                                                                 \
        return orvan::RunEntryBegin(descriptor, slot, a, 0);                                                          \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Begin, BeginEntry1, Begin1)
#define ORVAN_ENTRY_FORM_Begin2(Prefix, descriptor)                                                                   \
    ORVAN_ENTRY int Prefix##Begin(int slot, int a, int b)                                                             \
    {                                                                                                                 \
        return orvan::RunEntryBegin(descriptor, slot, a, b);                                                          \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Begin, BeginEntry2, Begin2)
// The order differs from the dialog's: record and frame come before the casebook and the sheet
// pointers. Neither BeginAgain form carries a redo number.
#define ORVAN_ENTRY_FORM_BeginAgain(Prefix, descriptor)                                                               \
    ORVAN_ENTRY void Prefix##BeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,          \
                                        records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,          \
                                        records::DataSheetView* sheetView)                                           \
    {                                                                                                                 \
        orvan::RunEntryBeginAgain(descriptor, slot, record, frame, casebook, sheetDoc, sheetView, 0);                 \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##BeginAgain, BeginAgainEntry, BeginAgain)
#define ORVAN_ENTRY_FORM_BeginAgainVariant(Prefix, descriptor)                                                        \
    ORVAN_ENTRY void Prefix##BeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,          \
                                        records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,          \
                                        records::DataSheetView* sheetView, int variant)                              \
    {                                                                                                                 \
        orvan::RunEntryBeginAgain(descriptor, slot, record, frame, casebook, sheetDoc, sheetView, variant);           \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##BeginAgain, BeginAgainEntryVariant, BeginAgainVariant)
// Variant 0 also goes to analysisOf, so an entry set that serves several analyses through this
// form has to choose by the slot alone.
#define ORVAN_ENTRY_FORM_Item(Prefix, descriptor)                                                                     \
    ORVAN_ENTRY void Prefix##Item(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)      \
    {                                                                                                                 \
        orvan::RunEntryItem(descriptor, view, slot, item, graph, 0);                                                  \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Item, ItemEntry, Item)
// Without analysisOf the variant has no effect here: item 2 runs builders[1] of the same
// descriptor under variant 0 and variant 5 alike.
#define ORVAN_ENTRY_FORM_ItemVariant(Prefix, descriptor)                                                              \
    ORVAN_ENTRY void Prefix##Item(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,      \
                                  int variant)                                                                        \
    {                                                                                                                 \
        orvan::RunEntryItem(descriptor, view, slot, item, graph, variant);                                            \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Item, ItemEntryVariant, ItemVariant)
// The null text pointer makes RunEntryOptions skip optionsText, so that callback runs only under a
// form that hands its text on.
#define ORVAN_ENTRY_FORM_Opts(Prefix, descriptor)                                                                     \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph)       \
    {                                                                                                                 \
        return orvan::RunEntryOptions(descriptor, view, slot, item, graph, 0, nullptr);                               \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Opts, OptsEntry, Opts)
// The variant reaches analysisOf and the entry set's options callback, but not the descriptor's
// opts, which take view, slot and item.
#define ORVAN_ENTRY_FORM_OptsVariant(Prefix, descriptor)                                                              \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 int variant)                                                                         \
    {                                                                                                                 \
        return orvan::RunEntryOptions(descriptor, view, slot, item, graph, variant, nullptr);                         \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Opts, OptsEntryVariant, OptsVariant)
// The caller's string is changed in place, and can come back empty when the options answer 0.
#define ORVAN_ENTRY_FORM_OptsText(Prefix, descriptor)                                                                 \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 std::string& text)                                                                   \
    {                                                                                                                 \
        return orvan::RunEntryOptions(descriptor, view, slot, item, graph, 0, &text);                                 \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Opts, OptsEntryText, OptsText)
#define ORVAN_ENTRY_FORM_OptsTimeSeries(Prefix, descriptor)                                                           \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 int variant, std::string& text)                                                      \
    {                                                                                                                 \
        return orvan::RunEntryOptions(descriptor, view, slot, item, graph, variant, &text);                           \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Opts, OptsEntryTimeSeries, OptsTimeSeries)
// The program's table reads no text or index back from these analyses' options.
#define ORVAN_ENTRY_FORM_OptsLong(Prefix, descriptor)                                                                 \
    ORVAN_ENTRY int Prefix##Opts(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,       \
                                 int variant, std::string& /*text*/, int* /*index*/)                                  \
    {                                                                                                                 \
        return orvan::RunEntryOptions(descriptor, view, slot, item, graph, variant, nullptr);                         \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Opts, OptsEntryLong, OptsLong)
// The exported name is pasted here, before it is handed over, so that the check's message shows it
// in full, such as GLMRedoItem1.
#define ORVAN_ENTRY_FORM_RedoItem1(Prefix, descriptor) ORVAN_REDO_ENTRY(Prefix##RedoItem1, descriptor)
// The descriptive time series' redo of its cross-correlation items, by the name the program
// binds it with.
#define ORVAN_ENTRY_FORM_RedoCCF(Prefix, descriptor) ORVAN_REDO_ENTRY(Prefix##RedoCCF, descriptor)
// Takes a finished function name in place of a prefix. Both names made with it run the entry set's
// redoItem1 and are checked as form RedoItem1, even RedoCCF. An analysis that exports both has to
// tell the calls apart by their arguments, since the name is not passed on.
#define ORVAN_REDO_ENTRY(name, descriptor)                                                                            \
    ORVAN_ENTRY int name(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int variant,  \
                         std::string& text)                                                                           \
    {                                                                                                                 \
        return orvan::RunEntryRedoItem1(descriptor, view, slot, item, graph, variant, text);                          \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(name, RedoItem1Entry, RedoItem1)
// Defines the same function name as the RedoItem1 form, so a prefix takes one of the two. The
// callback is the same and receives variant 0.
#define ORVAN_ENTRY_FORM_RedoItem1Text(Prefix, descriptor)                                                            \
    ORVAN_ENTRY int Prefix##RedoItem1(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph,  \
                                      std::string& text)                                                              \
    {                                                                                                                 \
        return orvan::RunEntryRedoItem1(descriptor, view, slot, item, graph, 0, text);                                \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##RedoItem1, RedoItem1EntryText, RedoItem1Text)
// A descriptor without vsave can still export this entry, which then does nothing when called.
#define ORVAN_ENTRY_FORM_Vsave(Prefix, descriptor)                                                                    \
    ORVAN_ENTRY void Prefix##Vsave(int slot)                                                                          \
    {                                                                                                                 \
        orvan::RunEntryVsave(descriptor, slot);                                                                       \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Vsave, VsaveEntry, Vsave)
// Slot and row go on as they come; which rows are valid is for the exclude callback to decide.
#define ORVAN_ENTRY_FORM_Exclude(Prefix, descriptor)                                                                  \
    ORVAN_ENTRY int Prefix##Exclude(int slot, int row)                                                                \
    {                                                                                                                 \
        return orvan::RunEntryExclude(descriptor, slot, row);                                                         \
    }                                                                                                                 \
    ORVAN_ENTRY_FORM_CHECKED(Prefix##Exclude, ExcludeEntry, Exclude)
