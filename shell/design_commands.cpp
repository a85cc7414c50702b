// Only one design-attributes window stays open: each launch closes the previous one. The
// Casebook view's open of a data file is the data-sheet window's own.

#include "records/program_commands.h"
#include "shell/design_commands.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/begin_again.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "datasheet/browse_window.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_open.h"
#include "datasheet/experiment_file.h"
#include "platform/cursor.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/mdi_frames.h"
#include "platform/plugin_library.h"
#include "records/entry_points.h"
#include "records/experiment_record.h"
#include "records/design_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/data_sheet_window.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

namespace ids = resource_ids::wexlar;

// This one code also selects the module file in designModule, whatever the class of the design.
constexpr int kScreeningCode = records::design::kScreeningDesignCode;
// The procedure codes by which closeDesignAttributes recognises a design-attributes window among
// the slots that Open Design launched.
constexpr std::array kDesignAttributeCodes{
    records::design::kScreeningDesignCode, records::design::kResponseSurfaceDesignCode, records::design::kMixtureDesignCode};
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;

// What a new design-attributes window starts with. LaunchDesignAttributes puts the counts into the
// Casebook before it opens the window, and the masks into the record after the begin entry has
// run.
struct ClassDefaults {
    int textItems;
    int graphItems;
    int textMask;
    int graphMask;
};

// A class that is neither screening nor response surface takes the mixture values, so an unknown
// class still yields usable defaults instead of an error.
ClassDefaults defaultsOf(int designClass)
{
    namespace design = records::design;
    switch (designClass) {
    case records::kScreeningDesign:
        // Mask 15 has the four lowest bits set and mask 1 the lowest. The other classes set three
        // text bits (7) or two (3) and no graph bit.
        return {design::kScreeningAttributes.textItemCount(), design::kScreeningAttributes.graphItemCount(), 15, 1};
    case records::kResponseSurfaceDesign:
        return {design::kResponseSurfaceAttributes.textItemCount(), design::kResponseSurfaceAttributes.graphItemCount(),
                7, 0};
    default:
        return {design::kMixtureAttributes.textItemCount(), design::kMixtureAttributes.graphItemCount(), 3, 0};
    }
}

// The design module of the launch in progress: the create, read and augment commands load it,
// the design-attributes launch hands it to its window.
platform::PluginLibrary& launchModule()
{
    // Created on the first call and shared by the commands and LaunchDesignAttributes. A launch
    // either moves it into the window or gives it up through releaseLaunchModule.
    static platform::PluginLibrary module;
    return module;
}

// The result of moduleFileOf is dereferenced directly, so the screening code must have a module
// file.
const ModuleFile& designModule()
{
    return *moduleFileOf(kScreeningCode);
}

// An empty handle is left alone, so exits can call this without knowing whether a module is still
// held.
void releaseLaunchModule()
{
    if (launchModule())
        platform::releaseLater(std::move(launchModule()));
}

// Loads the design module into the launch's handle and announces it; false (nothing held) when
// it cannot be loaded or has no announce entry.
bool loadDesignModule()
{
    // The library stays in a local until it has been announced, so a failure leaves the launch's
    // handle as it was.
    platform::PluginLibrary library = platform::PluginLibrary::openModule(designModule().file);
    if (!library || !announceModule(library, designModule()))
        return false;
    launchModule() = std::move(library);
    return true;
}

// Fn must match the real signature of the named entry, as nothing here can check it. Callers test
// the result for null before calling through it.
template <class Fn> Fn* designEntry(const char* name)
{
    return launchModule().entry<Fn>(name);
}

// The sheet's question about its unsaved data: false when the user cancelled or the save did
// not happen.
bool sheetSavedOrDropped()
{
    const auto answer = gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, gridell::kBrowseAskSave, 0);
    if (answer == kAnswerCancel)
        return false;
    if (answer == kAnswerYes) {
        // SaveDataFile answers 1 when saved. Without a sheet window nothing can be saved, and the
        // command that asked stops as it does after Cancel.
        CVxSSView* sheet = shell().dataSheetView;
        return sheet && sheet->SaveDataFile();
    }
    // Any answer other than Cancel or Yes lets the command go on without saving.
    return true;
}

// The data sheet's file becomes the Casebook's data file, and titles the sheet's window.
void refreshDataFileFields(COrvanDoc& casebook)
{
    gridell::GetFileName(casebook.dataFileName);
    gridell::GetFullFileName(casebook.dataFilePath);
    if (CVxSSDoc* sheet = shell().dataSheetDocument)
        sheet->setTitle(casebook.dataFileName);
}

void refreshSheetWindow()
{
    if (CVxSSView* sheet = shell().dataSheetView)
        sheet->RefreshBrowse();
}

// Every analysis in use computes again on the changed sheet.
void recomputeAnalyses(const COrvanDoc& casebook)
{
    // The clamp keeps the loop inside slotInUse even if the stored mark is out of range: -1 visits
    // no slot, and a mark above kAnalysisSlotCount stops at that count. A slot in use that has no
    // window is skipped.
    const int highWater = std::clamp(casebook.slotHighWater, 0, records::kAnalysisSlotCount);
    for (int slot = 0; slot < highWater; ++slot)
        if (casebook.slotInUse[static_cast<std::size_t>(slot)])
            if (AnalysisWindow* window = analysisWindow(slot))
                OnRecompute(*window);
}

// Without an experiment the names come back as constructed, with no factor or response names, so
// callers need no separate test.
ExperimentNames experimentNames()
{
    ExperimentNames names;
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!experiment)
        return names;
    // The names lie in fixed arrays that may be filled to the last character without a terminator;
    // strnlen stops at the array's size.
    const auto text = [](const auto& field) { return std::string(field.data(), strnlen(field.data(), field.size())); };
    names.designClass = experiment->designClass;
    // The stored count is limited to the array it indexes: a negative one gives no names, a too
    // large one gives kMaxDesignFactors of them. The responses are treated alike.
    const int factors = std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors);
    for (int k = 0; k < factors; ++k)
        names.factorNames.push_back(text(experiment->factorNames[static_cast<std::size_t>(k)]));
    const int responses = std::clamp(experiment->responseCount, 0, records::kMaxDesignResponses);
    for (int k = 0; k < responses; ++k)
        names.responseNames.push_back(text(experiment->responseNames[static_cast<std::size_t>(k)]));
    names.blockColumnName = text(experiment->secondName);
    return names;
}

} // namespace

// Searches all slots, not just those below the high-water mark, and ends at the first one in use
// that Open Design launched. That slot is closed if its record carries a design-attributes code
// and left alone otherwise.
void closeDesignAttributes(COrvanDoc& casebook)
{
    for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (!casebook.slotInUse[s] || casebook.launchCommand[s] != commands::kOpenDesign)
            continue;
        const AnalysisRecord* record = analysisRecord(slot);
        if (record && std::ranges::find(kDesignAttributeCodes, record->procCode) != kDesignAttributeCodes.end()) {
            if (AnalysisWindow* window = analysisWindow(slot))
                window->closeAnalysis();
            // The slot is freed even when no window was found for it, so that FindFreeSlot can
            // hand it out again.
            casebook.slotInUse[s] = 0;
        }
        return;
    }
}

// Entry 0 is kept for the block column, so a table of n entries has room for n - 1 factor names;
// with three factors they land in entries 1, 2 and 3. Surplus names are dropped, and entries
// beyond the given names keep their expressions.
void placeDesignNames(AnalysisRecord& record, const ExperimentNames& names)
{
    const std::size_t factors = std::min(names.factorNames.size(), record.columnTable.size() - 1);
    for (std::size_t k = 0; k < factors; ++k)
        record.columnTable[k + 1].expression = names.factorNames[k];
    const std::size_t responses = std::min(names.responseNames.size(), record.variableTable.size());
    for (std::size_t k = 0; k < responses; ++k)
        record.variableTable[k].expression = names.responseNames[k];
    record.columnTable[0].expression = names.blockColumnName;
}

void installDesignServices()
{
    FrameworkState& state = framework();
    state.currentExperiment = experimentNames;
    // The view is looked up at each call rather than captured, so a request made while there is no
    // Casebook view does nothing.
    state.launchDesignAttributes = [](int show) {
        if (COrvanView* view = shell().casebookView)
            view->LaunchDesignAttributes(show);
    };
}

void addDesignCommands(platform::CommandMap<COrvanView>& commands)
{
    commands.on(commands::kCreateDesign, &COrvanView::OnCreateDesign)
        .on(commands::kOpenDesign, &COrvanView::OnReadDesign)
        .on(commands::kAugmentDesign, &COrvanView::OnAugmentDesign);
}

// Stops before touching the sheet if the user cancels or the save fails. After that the sheet is
// renewed, the module's create dialog runs, and LaunchDesignAttributes takes over the loaded
// module.
void COrvanView::OnCreateDesign()
{
    COrvanDoc* casebook = GetDocument();
    if (!casebook || !sheetSavedOrDropped())
        return;
    gridell::LightRow(0);
    // This comes before the module is loaded, so a missing module or a create dialog that answers
    // 0 does not bring the previous sheet back.
    gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, gridell::kBrowseNewAgain, 0);
    refreshDataFileFields(*casebook);
    refreshSheetWindow();
    if (!loadDesignModule())
        return;
    auto* create = designEntry<records::DesignCreateEntry>("DOECreateDialog");
    if (!create)
        ShowWarningById(platform::kResourceMessage);
    if (!create || !create(1, casebook, framework().dataSheetDocument, framework().dataSheetView, -1)) {
        releaseLaunchModule();
        return;
    }
    // Read a second time because the create entry has run since the first and may have given the
    // sheet another file.
    refreshDataFileFields(*casebook);
    casebook->SetModifiedFlag(true);
    gridell::SetDataFileType(1);
    LaunchDesignAttributes(1);
}

// Opens a design file, lets the module read the design from it, and then shows its attributes. A
// sheet that still bears the new-file name after the dialog has no design file to read, and the
// command ends there.
void COrvanView::OnReadDesign()
{
    COrvanDoc* casebook = GetDocument();
    if (!casebook || !OpenDataFile())
        return;
    std::string name;
    gridell::GetFileName(name);
    if (name == LoadResString(ids::kNewDataFileName))
        return;
    // The Casebook changes when the file is another than its data file.
    std::string path;
    gridell::GetFullFileName(path);
    if (path != casebook->dataFilePath) {
        refreshDataFileFields(*casebook);
        casebook->SetModifiedFlag(true);
    }
    // A hidden or minimised sheet window loads a waiting file when it is shown, so only an open
    // one is refreshed here.
    if (CVxSSFrame* frame = shell().dataSheetFrame; frame && !frame->isMinimized())
        refreshSheetWindow();
    if (!loadDesignModule())
        return;
    auto* read = designEntry<records::ReadDesignEntry>("ReadDesign");
    if (!read) {
        ShowWarningById(platform::kResourceMessage);
        releaseLaunchModule();
        return;
    }
    read(casebook);
    // Passing 0 leaves the attributes window minimised; create and augment pass 1.
    LaunchDesignAttributes(0);
}

// Works on the design already in the sheet, so unlike create it does not start a new one and
// leaves the Casebook's file names alone.
void COrvanView::OnAugmentDesign()
{
    COrvanDoc* casebook = GetDocument();
    if (!casebook || !sheetSavedOrDropped())
        return;
    gridell::LightRow(0);
    if (!loadDesignModule())
        return;
    auto* augment = designEntry<records::DesignAugmentEntry>("DOEAugmentDialog");
    if (!augment)
        ShowWarningById(platform::kResourceMessage);
    if (!augment || !augment(1, casebook, framework().dataSheetDocument, framework().dataSheetView)) {
        releaseLaunchModule();
        return;
    }
    casebook->SetModifiedFlag(true);
    LaunchDesignAttributes(1);
    // LaunchDesignAttributes recomputes before its new window exists; this pass follows once the
    // launch is over.
    recomputeAnalyses(*casebook);
}

// Replaces the open design-attributes window by a new one for the sheet's current design. Until
// the window adopts the module, a failure only has to release the launch's handle; afterwards the
// window itself must be closed.
void COrvanView::LaunchDesignAttributes(int show)
{
    COrvanDoc* casebook = GetDocument();
    if (!casebook)
        return;
    // The window closed below may hold the only reference to the design module: a caller that
    // loaded none (the options of that window, its Input) gets one of the launch's own first.
    if (!launchModule() && !loadDesignModule())
        return;
    // Closing comes first so that the old window is not recomputed and its slot is free for
    // FindFreeSlot.
    closeDesignAttributes(*casebook);
    recomputeAnalyses(*casebook);
    const int slot = FindFreeSlot();
    if (slot < 0) {
        releaseLaunchModule();
        return;
    }
    platform::WaitCursor wait;
    platform::Document* document = nullptr;
    try {
        recordAnalysisLaunch(*casebook, slot);
        if (!announceModule(launchModule(), designModule())) {
            releaseLaunchModule();
            return;
        }
        auto* dialog = designEntry<records::DialogEntryM>("DOEOpenDialog");
        if (!dialog || !dialog(slot, casebook, framework().dataSheetDocument, framework().dataSheetView, 0)) {
            releaseLaunchModule();
            return;
        }
        const ExperimentNames names = experimentNames();
        const ClassDefaults defaults = defaultsOf(names.designClass);
        casebook->defaultTabularItems = defaults.textItems;
        casebook->defaultGraphicalItems = defaults.graphItems;
        // Stays null until the window is open, which tells the handler below whether there is a
        // window to close.
        document = openLaunchedAnalysis(slot);
        if (!document) {
            releaseLaunchModule();
            return;
        }
        AnalysisRecord& record = *analysisRecord(slot);
        AnalysisWindow& window = *analysisWindow(slot);
        // The window owns the module from here on, and entries are looked up through its library
        // because the launch's handle has been moved from.
        window.adoptModule(std::move(launchModule()));
        const platform::PluginLibrary& module = window.module().library();
        std::string& titles = framework().titleBuffer;
        titles.clear();
        const auto missingEntry = [&] {
            ShowWarningById(platform::kResourceMessage);
            closeFailedLaunch(slot, document);
        };
        // The setup entry fills the shared title buffer, which was cleared above so that no text
        // of an earlier launch remains. The first of its strings becomes the title.
        if (!callSetupEntry(module, "DOEOpenSetup", names.designClass, slot, &record, &window, titles, 0))
            return missingEntry();
        const std::vector<std::string> strings = splitSetupStrings(titles);
        document->setTitle(strings.empty() ? std::string() : strings.front());
        placeDesignNames(record, names);
        // Whatever the begin answers the window shows; only a missing entry ends the launch.
        if (!callBeginEntry(module, "DOEOpenBegin", slot, 0, 0, 0).has_value())
            return missingEntry();
        // Set after the begin entry and before UpdateAllViews, so the views are updated with these
        // choices in place.
        record.tabularOptionsMask = defaults.textMask;
        record.graphicalOptionsMask = defaults.graphMask;
        record.textPaneItem[0] = 1;
        record.UpdateAllViews(nullptr, 0, nullptr);
        if (show == 0)
            if (auto* frame = dynamic_cast<platform::MdiChildFrame*>(&window))
                frame->showWindow(platform::ShowState::ShowMinimized);
        releaseMarksIfLengthChanged(record);
    } catch (...) {
        // An exception may come before or after the window took the module, so both clean-ups are
        // tried.
        ShowExceptionMessage(std::current_exception());
        if (document)
            closeFailedLaunch(slot, document);
        releaseLaunchModule();
    }
}

// Without a sheet window the answer is 0, as after a cancelled dialog, and OnReadDesign stops in
// both cases.
int COrvanView::OpenDataFile()
{
    // Designs are kept in experiment data files: the dialog starts on them.
    constexpr int kDesignFileHelp = 14;
    CVxSSView* sheet = shell().dataSheetView;
    return sheet ? sheet->OpenDataFileDialog(
                       {ids::kDesignFileOpenTitle, ids::kDesignFileOpenFilter, kDesignFileHelp, "kdx"})
                 : 0;
}

} // namespace orvan
