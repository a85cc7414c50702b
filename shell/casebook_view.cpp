/*
 * Runs the Casebook window: it routes the window's commands, sets up the program's standing
 * windows and lends the analyses their variable services. onInitialUpdate enters the view, its
 * frame and its document in the shell state, where the template looks for the document, and
 * onDestroy takes them out again. The first Casebook of a run also creates the data sheet,
 * Commentator and Pinboard windows; a later one finds them standing. Commands meant for the data
 * sheet or the Pinboard are passed on to those windows, and so are the queries for their menu
 * states.
 */
#include "shell/casebook_view.h"

#include <QMenu>
#include <QPalette>

#include <optional>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "records/program_commands.h"
#include "shell/graphics_dialogs.h"
#include "shell/page_setup.h"
#include "datasheet/data_access.h"
#include "graphics/lumira.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/analysis_launchers.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/command_forwarding.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/graph_interaction.h"
#include "shell/main_frame.h"
#include "shell/module_probe.h"
#include "shell/orvan_app.h"
#include "shell/pinboard_window.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"
#include "shell/shell_fonts.h"
#include "shell/variable_services.h"
#include "shell/design_commands.h"
#include "shell/view_commands.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace keys = platform::profile_keys;

// Copies at most N - 1 characters into a field cleared beforehand, so the text is always
// terminated and no rest of a longer earlier value stays behind: with N = 3, "abcd" is kept as
// "ab". N must be at least 1.
template <std::size_t N>
void copyCut(std::array<char, N>& field, const std::string& text)
{
    field.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
}

// The whole-number values of the page set-up and where the Casebook keeps them.
struct PageSetupWord {
    platform::ProfileEntry entry;
    std::int32_t records::COrvanDoc::*field;
};
// readPageSetup walks this table and stores through the member pointers, so a further whole-number
// setting needs only a row here. The header text and the margins are strings in the profile and
// are read separately.
constexpr PageSetupWord kPageSetupWords[] = {
    {keys::kPageShowdate, &records::COrvanDoc::showDate},
    {keys::kPageMultiplepanes, &records::COrvanDoc::multiplePanes},
    {keys::kPageHorizontal, &records::COrvanDoc::horizontalSize},
    {keys::kPageVertical, &records::COrvanDoc::verticalSize},
    {keys::kPageBlackandwhite, &records::COrvanDoc::blackAndWhite},
    {keys::kPageShowfile, &records::COrvanDoc::showFile},
    {keys::kPageWidelines, &records::COrvanDoc::wideLines},
    {keys::kPagePrintback, &records::COrvanDoc::printBackground},
    {keys::kPageAlwaysBW, &records::COrvanDoc::alwaysBlackAndWhite},
    {keys::kPageBackgrid3D, &records::COrvanDoc::backGrid3D},
    {keys::kPageLegenddecimals, &records::COrvanDoc::legendDecimals},
    {keys::kPageSpintext, &records::COrvanDoc::spinText},
    {keys::kPageSpinspeed, &records::COrvanDoc::spinSpeed},
    {keys::kPageHoldaspect, &records::COrvanDoc::holdAspect},
    {keys::kPageDefaultprofile, &records::COrvanDoc::defaultProfile},
};

void setHelpContext(int context)
{
    if (COrvanApp* app = shell().application)
        app->setHelpContext(context);
}

}  // namespace

COrvanView::COrvanView() = default;

COrvanView::~COrvanView() = default;

platform::CommandMap<COrvanView>& COrvanView::commands()
{
    // Built once, on the first call, and shared by all Casebook views. That is why the handlers
    // take the view as an argument and capture nothing.
    static platform::CommandMap<COrvanView> map = [] {
        platform::CommandMap<COrvanView> m;
        // Gives a command an entry in this map with no effect, so that choosing it in the Casebook
        // window does nothing.
        const auto nothing = [](COrvanView&, int) {};
        const auto toDataSheet = [](COrvanView&, int id) { sendToHome(CommandHome::DataSheetView, id); };
        const auto toPinboard = [](COrvanView&, int id) { sendToHome(CommandHome::PinboardFrame, id); };
        const auto dataSheetState = [](COrvanView&, platform::CommandUi& ui) {
            updateAtHome(CommandHome::DataSheetView, ui);
        };
        const auto pinboardState = [](COrvanView&, platform::CommandUi& ui) {
            updateAtHome(CommandHome::PinboardFrame, ui);
        };
        // The Casebook text prints in the interpretive-text window's font.
        const auto printText = [](COrvanView& view, int) { PrintTextCommand(view, shell().commentatorFont, false); };
        // The font is looked up when the command runs, not when the map is built, so a later
        // change of the Commentator's font is followed.
        const auto previewText = [](COrvanView& view, int) { PrintTextCommand(view, shell().commentatorFont, true); };
        // A forwarded range is entered twice with the same bounds, once to run and once for its
        // menu state, so that the window which carries out a command also decides whether it is
        // available. A range takes in every number between its two ends, so a new command number
        // placed inside one is forwarded too.
        m.on(commands::kUndo, &COrvanView::OnEditUndo)
            .update(commands::kUndo, &COrvanView::OnUpdateEditUndo)
            .on(commands::kHelp, &COrvanView::OnHelp)
            .on(commands::kContextHelp, &COrvanView::OnHelp)
            .on(commands::kWindowHelp, &COrvanView::OnHelp)
            .on(commands::kCopyToPinboard, &COrvanView::OnCopyToPinboard)
            .onRange(commands::kOleEdit, commands::kOleEdit, nothing)
            .onRange(commands::kCloseAnalysis, commands::kCloseAnalysis, nothing)
            .onRange(commands::kNewDataFile, commands::kSaveDataFileAs, toDataSheet)
            .onRange(commands::kCombineDataFile, commands::kCombineDataFile, toDataSheet)
            .onRange(commands::kTextFont, commands::kTextFont, toDataSheet)
            .onRange(commands::kDatabaseQuery, commands::kDatabaseQuery, toDataSheet)
            .updateRange(commands::kNewDataFile, commands::kSaveDataFileAs, dataSheetState)
            .updateRange(commands::kCombineDataFile, commands::kCombineDataFile, dataSheetState)
            .updateRange(commands::kTextFont, commands::kTextFont, dataSheetState)
            .updateRange(commands::kDatabaseQuery, commands::kDatabaseQuery, dataSheetState)
            .onRange(commands::kOpenPinboard, commands::kSavePinboardAs, toPinboard)
            .updateRange(commands::kOpenPinboard, commands::kSavePinboardAs, pinboardState)
            .on(commands::kNewCasebook, &COrvanView::OnNewCasebook)
            .on(commands::kNewCasebookFromTemplate, &COrvanView::OnNewCasebookFromTemplate)
            .on(commands::kOpenCasebook, &COrvanView::OnOpenCasebook)
            .on(commands::kSaveCasebook, &COrvanView::OnSaveCasebook)
            .on(commands::kSaveCasebookAs, &COrvanView::OnSaveCasebookAs)
            .on(commands::kMergeCasebook, &COrvanView::OnMergeCasebook)
            .onRange(commands::kFirstRecentFile, commands::kLastRecentFile,
                     [](COrvanView& view, int id) { view.OnRecentCasebook(id); })
            .updateRange(commands::kFirstRecentFile, commands::kLastRecentFile,
                         [](COrvanView& view, platform::CommandUi& ui) { view.OnUpdateRecentCasebook(ui); })
            .on(commands::kExitProgram, &COrvanView::OnExitProgram)
            .on(commands::kSecondExitProgram, &COrvanView::OnExitProgram)
            .on(commands::kShowCommentator, &COrvanView::OnShowCommentator)
            .on(commands::kToggleCommentator, &COrvanView::OnToggleCommentator)
            .update(commands::kToggleCommentator, &COrvanView::OnUpdateToggleCommentator)
            .on(commands::kPageSetup, &COrvanView::OnPageSetup)
            .on(commands::kGraphicsOptions, &COrvanView::OnGraphicsOptions)
            .on(commands::kGraphicsProfiles, &COrvanView::OnGraphicsProfile)
            .onRange(commands::kPrint, commands::kPrint, printText)
            .onRange(commands::kFilePrint, commands::kFilePrint, printText)
            .onRange(commands::kPrintPreview, commands::kPrintPreview, previewText)
            .onRange(commands::kFilePrintPreview, commands::kFilePrintPreview, previewText);
        addAnalysisLaunchers(m);
        addDesignCommands(m);
        return m;
    }();
    return map;
}

COrvanDoc* COrvanView::GetDocument() const
{
    return dynamic_cast<COrvanDoc*>(document());
}

bool COrvanView::onCmdMsg(int id, platform::CommandUi* ui)
{
    // Only state queries are offered to the module check, and one it answers never reaches the
    // map. A command to be carried out goes straight to the map and, if not taken there, to the
    // edit view.
    if (ui && updateModuleCommand(*ui))
        return true;
    return commands().route(*this, id, ui) || platform::EditView::onCmdMsg(id, ui);
}

void COrvanView::onCreate()
{
    // On screen the text uses the data sheet's font, while the print commands use the
    // Commentator's.
    setFont(fontObject(shell().dataSheetFont));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colourOf(shell().textColour));
    setPalette(colours);
    setHelpContext(0);
}

// The shell pointers are set before anything else, since the steps below and the windows they open
// may look there. The page set-up must be read before the graphics globals are passed on at the
// end, because those are taken from the document's fields.
void COrvanView::onInitialUpdate()
{
    ShellState& state = shell();
    casebook_ = GetDocument();
    state.casebookFrame = dynamic_cast<COrvanFrame*>(parentFrame());
    state.casebookDocument = casebook_;
    state.casebookView = this;
    installDesignServices();
    if (!casebook_)
        return;
    setWindowText(casebook_->casebookText);
    casebook_->openAnalysisCount = 0;
    // A Casebook is not closed from its own window: the template's openDocumentFile and
    // OnExitProgram are the ways out here, and both set closingAllowed first.
    if (parentFrame())
        parentFrame()->disableCloseItem();
    readPageSetup();
    appendCustomerPopup();

    // The Commentator's document stands for all three standing windows: once it exists, none of
    // them is created again. The data sheet setting then passes from the sheet to the new
    // Casebook, the reverse of the first start, where the sheet takes it from the Casebook.
    if (state.commentatorDocument) {
        // A later Casebook of the run: the standing windows are there.
        if (state.dataSheetDocument)
            casebook_->dataSheetSetting = state.dataSheetDocument->dataSheetSetting;
        return;
    }
    framework().restoring = 0;
    // Cleared first, so that without a template there is no document; a failed opening or a
    // document of another class also leaves null, through the cast.
    state.dataSheetDocument = nullptr;
    if (state.dataSheetTemplate) {
        state.dataSheetDocument = dynamic_cast<CVxSSDoc*>(state.dataSheetTemplate->openDocumentFile(std::nullopt, true));
        if (CVxSSDoc* sheet = state.dataSheetDocument) {
            // A sheet that has just been created holds nothing to save, whatever the opening did
            // to the flag.
            sheet->dataChanged = 0;
            sheet->setTitle(casebook_->dataFileName);
            if (state.dataSheetFrame)
                state.dataSheetFrame->showWindow(platform::ShowState::ShowMinimized);
            sheet->dataSheetSetting = casebook_->dataSheetSetting;
        }
    }
    if (state.commentatorTemplate) {
        state.commentatorDocument =
            dynamic_cast<CNotarinDoc*>(state.commentatorTemplate->openDocumentFile(std::nullopt, true));
        if (state.commentatorDocument && state.commentatorFrame)
            state.commentatorFrame->showWindow(platform::ShowState::ShowMinimized);
    }
    if (state.pinboardTemplate) {
        state.pinboardDocument = dynamic_cast<CVxgalDoc*>(state.pinboardTemplate->openDocumentFile(std::nullopt, true));
        if (state.pinboardDocument) {
            state.pinboardDocument->setTitle(casebook_->pinboardTitle);
            if (state.pinboardFrame)
                state.pinboardFrame->showWindow(platform::ShowState::ShowMinimized);
        }
    }
    const COrvanDoc& c = *casebook_;
    // The values are matched by position, so their order must stay that of the structure
    // SetGraphicsGlobals takes.
    lumira::SetGraphicsGlobals(
        {c.wideLines, c.alwaysBlackAndWhite, c.printBackground, c.backGrid3D, c.spinText, c.spinSpeed, c.holdAspect});
}

// Each shell pointer is cleared only while it still refers to this view or its document, so that a
// late destruction cannot wipe out the entries of a Casebook that has registered since.
void COrvanView::onDestroy()
{
    ShellState& state = shell();
    if (casebook_ && state.casebookDocument == casebook_)
        state.casebookDocument = nullptr;
    if (state.casebookView == this) {
        state.casebookView = nullptr;
        state.casebookFrame = nullptr;
    }
    if (state.customerPopupOwner == this) {
        state.customerPopup.reset();
        state.customerPopupOwner = nullptr;
        // The menus are rebuilt after the popup is gone; otherwise the main window would go on
        // showing the custom procedures of a closed Casebook.
        if (state.mainFrame)
            state.mainFrame->rebuildMenus();
    }
    casebook_ = nullptr;
}

// Fills the document from two sources: the program's profile for the page layout, and the system's
// international settings for the form of the time. It needs casebook_ to be set, which
// onInitialUpdate checks before calling.
void COrvanView::readPageSetup()
{
    const auto& profile = platform::profile();
    const auto& intl = platform::winIni();
    COrvanDoc& c = *casebook_;
    // A margin that is not a number is 0.
    const auto margin = [&](const platform::ProfileEntry& entry) {
        return platform::parseLeadingDouble(profile.getString(entry)).value_or(0.0);
    };
    c.header = profile.getString(keys::kPageHeader);
    for (const auto& [entry, field] : kPageSetupWords)
        c.*field = profile.getInt(entry);
    c.topMargin = margin(keys::kPageTopMargin);
    c.bottomMargin = margin(keys::kPageBottomMargin);
    c.leftMargin = margin(keys::kPageLeftMargin);
    c.rightMargin = margin(keys::kPageRightMargin);
    c.timeFormat = intl.getInt(platform::intl_keys::kITime);
    copyCut(c.timeSeparator, intl.getString(platform::intl_keys::kSTime));
    copyCut(c.morningSuffix, intl.getString(platform::intl_keys::kS1159));
    copyCut(c.afternoonSuffix, intl.getString(platform::intl_keys::kS2359));
}

void COrvanView::appendCustomerPopup()
{
    // The call is qualified because the reference being declared already hides the function of the
    // same name in its own initialiser.
    const FrameworkState& framework = orvan::framework();
    if (framework.customProcedureCount <= 0)
        return;
    platform::MenuItem popup;
    popup.text = framework.customMenuCaption;
    for (int i = 0; i < framework.customProcedureCount; ++i) {
        platform::MenuItem item;
        const auto& record = framework.customProcedures[static_cast<std::size_t>(i)];
        // The length is bounded by the size of the field, so a name that fills it without a
        // terminating zero is still read correctly.
        item.text = std::string(record.name, strnlen(record.name, sizeof record.name));
        // The command number carries the procedure's index: the first entry gets
        // kFirstCustomCommand, the third kFirstCustomCommand + 2. The order of the items must
        // therefore stay that of the table.
        item.id = records::kFirstCustomCommand + i;
        popup.items.push_back(std::move(item));
    }
    ShellState& state = shell();
    state.customerPopup = std::move(popup);
    // The owner is noted so that onDestroy removes the popup only if it is still the one this view
    // put there.
    state.customerPopupOwner = this;
    if (state.mainFrame)
        state.mainFrame->rebuildMenus();
}

// ---- Services to the analyses ----------------------------------------------------------------

int COrvanView::LoadVariable(int slot, records::VariableEntry* entry)
{
    // A null entry is answered with 0 and never reaches the loader, which takes a reference.
    return entry ? orvan::LoadVariable(slot, *entry) : 0;
}

int COrvanView::ReloadAuxVariables(int slot)
{
    // The qualification is essential: without it the name would find this member, which has the
    // same parameter, and the call would recurse without end.
    return orvan::ReloadAuxVariables(slot);
}

int COrvanView::FindFreeSlot()
{
    COrvanDoc* casebook = GetDocument();
    // With no Casebook there are no slots to search, and -1 is returned.
    return casebook ? orvan::FindFreeSlot(*casebook) : -1;
}

int COrvanView::FetchVariableData(const std::string& expression, records::VariableData* data, int slot, char& type,
                                  int& width, int& count)
{
    // Qualified for the same reason as in ReloadAuxVariables: the member takes the same arguments
    // and would call itself.
    return orvan::FetchVariableData(expression, data, slot, type, width, count);
}

void COrvanView::LaunchCustomProcedure(int n)
{
    launchCustomProcedure(*this, n);
}

// ---- Edit, help and Pinboard --------------------------------------------------------------

void COrvanView::OnEditUndo()
{
    undo();
}

void COrvanView::OnUpdateEditUndo(platform::CommandUi& ui)
{
    const bool can = canUndo();
    ui.enable(can);
    // The menu text changes along with the state, so the item shows a different wording when there
    // is nothing to undo.
    ui.setText(LoadResString(can ? ids::kUndoCasebookText : ids::kUndoKindFirst));
}

void COrvanView::OnHelp()
{
    // Three help commands end here. The topic follows the context the application holds at that
    // moment, which onCreate sets to 0 for a new Casebook window.
    if (COrvanApp* app = shell().application)
        app->ShowHelpTopic(helpTopicForContext(app->helpContext(), kWindowHelpTopic));
}

void COrvanView::OnCopyToPinboard()
{
    copyTextToPinboard(*this);
}

void COrvanView::onContextMenu(const QPoint& globalPosition)
{
    showEditContextMenu(*this, ids::kCasebookContextMenu, globalPosition);
}

// ---- Commentator --------------------------------------------------------------------------

void COrvanView::OnPageSetup()
{
    if (COrvanDoc* casebook = GetDocument())
        RunPageSetup(*casebook);
}

// Both graphics commands wait while a graph is being dragged.
void COrvanView::OnGraphicsOptions()
{
    if (COrvanDoc* casebook = GetDocument(); casebook && !graphHoldsMouse())
        RunGraphicsOptions(*casebook);
}

void COrvanView::OnGraphicsProfile()
{
    COrvanDoc* casebook = GetDocument();
    if (!casebook || graphHoldsMouse())
        return;
    // The profiles dialog gets what it needs from the shell in this structure: the application and
    // the function that clears the mark in a graph.
    ProfileCaller caller;
    caller.application = shell().application;
    caller.clearMark = graphInteraction().clearMark;
    RunGraphicsProfiles(*casebook, caller);
}

void COrvanView::OnShowCommentator()
{
    if (CNotarinFrame* frame = shell().commentatorFrame) {
        // Activation alone hides this frame, so it has to be shown explicitly; raising it then
        // brings it in front of windows that cover it.
        frame->showWindow(platform::ShowState::ShowNormal);
        frame->raise();
    }
}

void COrvanView::OnToggleCommentator()
{
    // The flag is switched before it is announced, so that the announcement goes by the new value.
    toggleCommentatorFlag();
    announceCommentatorFlag();
}

void COrvanView::OnUpdateToggleCommentator(platform::CommandUi& ui)
{
    updateCommentatorToggle(ui);
}

// ---- The Casebook as a whole --------------------------------------------------------------

void COrvanView::OnExitProgram()
{
    // The permission to close must be set before the exit command is routed, as the closing it
    // leads to may reach this document at once. Without a Casebook frame no command is sent.
    if (casebook_)
        casebook_->closingAllowed = 1;
    if (COrvanFrame* frame = shell().casebookFrame)
        frame->routeCommand(commands::kApplicationExit);
}

}  // namespace orvan
