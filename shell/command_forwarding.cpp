/*
 * Maps a main-menu command to the window that carries it out and sends it there, or asks that
 * window how the menu item should look. forwardedCommand looks the id up in a fixed table of id
 * ranges, then among the analyses, then among the module analyses. forwardCommand is the step a
 * window adds to its own routing: it drops the command during a drag where the route says so, and
 * otherwise passes it to sendToHome. The windows are found through the pointers in shell(), any of
 * which may be null, so a command can have a home that does not exist at the moment.
 */
#include "shell/command_forwarding.h"

#include "analysis/framework/analysis_registry.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "records/module_analyses.h"
#include "records/program_commands.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/module_probe.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

using records::WhileDragging;

// One range of command ids, first and last included, with a single home. The ranges are searched
// in table order and the first match wins, so overlapping ranges would depend on their order.
struct Route {
    int first;
    int last;
    CommandHome home;
    WhileDragging whileDragging;
};

// The commands other than the analyses' launchers, which come from the analyses' declarations.
// Sent on from an analysis window, the Casebook and data-sheet commands wait for a drag on a
// graph to end, and so do Graphics Options and the graphics profiles from any window.
constexpr Route kRoutes[] = {
    {commands::kPageSetup, commands::kPageSetup, CommandHome::CasebookFrame, WhileDragging::HeldInAnalysisWindows},
    {commands::kNewCasebook, commands::kExitProgram, CommandHome::CasebookFrame,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kSecondExitProgram, commands::kSaveCasebookAs, CommandHome::CasebookFrame,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kMergeCasebook, commands::kMergeCasebook, CommandHome::CasebookFrame,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kFirstRecentFile, commands::kLastRecentFile, CommandHome::CasebookFrame,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kGraphicsOptions, commands::kGraphicsOptions, CommandHome::CasebookFrame, WhileDragging::Held},
    {commands::kGraphicsProfiles, commands::kGraphicsProfiles, CommandHome::CasebookFrame, WhileDragging::Held},
    {commands::kNewDataFile, commands::kSaveDataFileAs, CommandHome::DataSheetView,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kCombineDataFile, commands::kCombineDataFile, CommandHome::DataSheetView,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kTextFont, commands::kTextFont, CommandHome::DataSheetView, WhileDragging::HeldInAnalysisWindows},
    {commands::kDatabaseQuery, commands::kDatabaseQuery, CommandHome::DataSheetView,
     WhileDragging::HeldInAnalysisWindows},
    {commands::kOpenPinboard, commands::kSavePinboardAs, CommandHome::PinboardFrame, WhileDragging::SentOn},
    {commands::kCreateDesign, commands::kAugmentDesign, CommandHome::CasebookView, WhileDragging::SentOn},
    {records::module_analyses::kFirstCustomCommand, commands::kLastCustomProcedure, CommandHome::CasebookView,
     WhileDragging::SentOn},
    {commands::kShowCommentator, commands::kShowCommentator, CommandHome::CasebookView, WhileDragging::SentOn},
};

// The callback may be unset, which counts as no drag.
bool mouseHeldByGraph()
{
    return shell().graphHoldsMouse && shell().graphHoldsMouse();
}

}  // namespace

// The second exit command is renamed on the way, so the Casebook frame receives kExitProgram for
// both. The table is searched before the launchers, so an id found in both places follows the
// table.
std::optional<ForwardedCommand> forwardedCommand(int id)
{
    for (const Route& route : kRoutes)
        if (id >= route.first && id <= route.last)
            return ForwardedCommand{route.home, id == commands::kSecondExitProgram ? commands::kExitProgram : id,
                                    route.whileDragging};
    // The analyses' launchers: the Casebook view launches them.
    if (const AnalysisDescriptor* analysis = findAnalysisByCommand(id))
        return ForwardedCommand{CommandHome::CasebookView, id, analysis->whileDragging};
    if (const records::ModuleAnalysis* analysis = records::findModuleAnalysisByCommand(id))
        return ForwardedCommand{CommandHome::CasebookView, id, analysis->launch.whileDragging};
    return std::nullopt;
}

// An empty self stands for an analysis window: HeldInAnalysisWindows therefore drops the command
// there but lets it through from a standing window, while Held drops it from either.
bool droppedWhileDragging(const ForwardedCommand& forwarded, std::optional<CommandHome> self)
{
    switch (forwarded.whileDragging) {
    case WhileDragging::SentOn:
        return false;
    case WhileDragging::HeldInAnalysisWindows:
        return !self;
    case WhileDragging::Held:
        return true;
    }
    return false;
}

bool sendToView(platform::View* view, int id, platform::CommandUi* ui)
{
    if (!view)
        return false;
    if (view->onCmdMsg(id, ui))
        return true;
    return view->document() && view->document()->onCmdMsg(id, ui);
}

// A missing frame or view gives false, the same answer as a window that does not know the command.
bool sendToHome(CommandHome home, int id, platform::CommandUi* ui)
{
    ShellState& state = shell();
    switch (home) {
    case CommandHome::CasebookFrame:
        return state.casebookFrame && state.casebookFrame->routeCommand(id, ui);
    case CommandHome::DataSheetView:
        return sendToView(state.dataSheetView, id, ui);
    case CommandHome::PinboardFrame:
        return state.pinboardFrame && state.pinboardFrame->routeCommand(id, ui);
    case CommandHome::CasebookView:
        return sendToView(state.casebookView, id, ui);
    case CommandHome::CommentatorView:
        return sendToView(state.commentatorView, id, ui);
    }
    return false;
}

bool updateAtHome(CommandHome home, platform::CommandUi& ui)
{
    if (!sendToHome(home, ui.id(), &ui))
        ui.enable(false);
    return true;
}

// A command whose home is self returns false, so the window goes on with its own routing instead
// of sending the command to itself. An analysis window has no self and never matches a home.
bool forwardCommand(int id, platform::CommandUi* ui, std::optional<CommandHome> self)
{
    const auto forwarded = forwardedCommand(id);
    if (!forwarded || forwarded->home == self)
        return false;
    if (ui) {
        if (updateModuleCommand(*ui))
            return true;
        // The home is asked with a separate object because it may know the command under another
        // id (sendAs). Check mark, text and visibility are copied back only if the home set them;
        // the enabled state is copied in either case.
        platform::CommandUi asked(forwarded->sendAs);
        updateAtHome(forwarded->home, asked);
        ui->enable(asked.enabled());
        if (asked.check())
            ui->setCheck(*asked.check());
        if (asked.text())
            ui->setText(*asked.text());
        if (asked.visible())
            ui->setVisible(*asked.visible());
        return true;
    }
    // A dropped command still counts as handled, so no later routing step carries it out during
    // the drag.
    if (droppedWhileDragging(*forwarded, self) && mouseHeldByGraph())
        return true;
    // The result is not passed on: the command counts as handled even when its home is missing.
    sendToHome(forwarded->home, forwarded->sendAs);
    return true;
}

}  // namespace orvan
