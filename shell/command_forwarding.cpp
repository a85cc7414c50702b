#include "shell/command_forwarding.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis/framework/analysis_registry.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "records/crosstab_layout.h"
#include "records/glm_layout.h"
#include "records/control_chart_layout.h"
#include "records/custom_chart_layout.h"
#include "records/distfit_layout.h"
#include "records/life_tables_layout.h"
#include "records/logistic_layout.h"
#include "records/program_commands.h"
#include "records/subset_layout.h"
#include "records/surfplot_layout.h"
#include "records/weibull_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/one_variable_layout.h"
#include "records/oneway_layout.h"
#include "records/tabulation_layout.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/module_probe.h"
#include "shell/pinboard_window.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

struct Route {
    int first;
    int last;
    CommandHome home;
    bool needsFreeMouse = false;
};

constexpr Route kRoutes[] = {
    {commands::kPageSetup, commands::kPageSetup, CommandHome::CasebookFrame},
    {commands::kNewCasebook, commands::kExitProgram, CommandHome::CasebookFrame},
    {commands::kSecondExitProgram, commands::kSaveCasebookAs, CommandHome::CasebookFrame},
    {commands::kMergeCasebook, commands::kMergeCasebook, CommandHome::CasebookFrame},
    {commands::kFirstRecentFile, commands::kLastRecentFile, CommandHome::CasebookFrame},
    {commands::kGraphicsOptions, commands::kGraphicsOptions, CommandHome::CasebookFrame, true},
    {commands::kGraphicsProfiles, commands::kGraphicsProfiles, CommandHome::CasebookFrame, true},
    {commands::kNewDataFile, commands::kSaveDataFileAs, CommandHome::DataSheetView},
    {commands::kCombineDataFile, commands::kCombineDataFile, CommandHome::DataSheetView},
    {commands::kTextFont, commands::kTextFont, CommandHome::DataSheetView},
    {commands::kDatabaseQuery, commands::kDatabaseQuery, CommandHome::DataSheetView},
    {commands::kOpenPinboard, commands::kSavePinboardAs, CommandHome::PinboardFrame},
    {records::onevariable::kOneColScatterCommand, records::multipleregression::kMenuCommand, CommandHome::CasebookView},
    {records::distfit::kUncensoredCommand, records::onevariable::kHistogramCommand, CommandHome::CasebookView},
    {records::tabulation::kMenuCommand, records::tabulation::kMenuCommand, CommandHome::CasebookView},
    {records::oneway::kMultiSampleCommand, records::crosstab::kContingencyCommand, CommandHome::CasebookView},
    {records::onevariable::kPairedCommand, commands::kShowCommentator, CommandHome::CasebookView},
    {records::glm::kGlmCommand, records::logistic::kLogisticCommand, CommandHome::CasebookView},
    {records::surfplot::kCommand, records::crosstab::kTabulatedBarchartCommand, CommandHome::CasebookView},
    {records::distfit::kCensoredCommand, records::distfit::kCensoredCommand, CommandHome::CasebookView},
    {records::life_tables::kIntervalsCommand, records::weibull::kWeibullCommand, CommandHome::CasebookView},
    {records::life_tables::kTimesCommand, records::life_tables::kTimesCommand, CommandHome::CasebookView},
    {records::subset::kRowwiseCommand, records::subset::kRowwiseCommand, CommandHome::CasebookView, true},
    {records::subset::kSubsetCommand, records::subset::kSubsetCommand, CommandHome::CasebookView, true},
};

// What an analysis window still sends on while a graph drag holds the mouse: the Casebook view's
// analysis launchers and window commands and the Pinboard's. Everything else it forwards waits.
constexpr std::pair<int, int> kAnalysisWindowDuringDrag[] = {
    {records::customchart::kBasicCommand, records::customchart::kBasicCommand},
    {records::controlchart::kXbarRCommand, records::crosstab::kContingencyCommand},
    {records::onevariable::kPairedCommand, commands::kShowCommentator},
    {records::glm::kGlmCommand, records::logistic::kLogisticCommand},
    {records::surfplot::kCommand, records::crosstab::kTabulatedBarchartCommand},
    {commands::kOpenPinboard, commands::kSavePinboardAs},
};

bool droppedDuringDrag(const ForwardedCommand& forwarded, int id, std::optional<CommandHome> self)
{
    if (self)
        return forwarded.needsFreeMouse;
    return std::none_of(std::begin(kAnalysisWindowDuringDrag), std::end(kAnalysisWindowDuringDrag),
                        [id](const auto& range) { return id >= range.first && id <= range.second; });
}

bool mouseHeldByGraph()
{
    return shell().graphHoldsMouse && shell().graphHoldsMouse();
}

}  // namespace

std::optional<ForwardedCommand> forwardedCommand(int id)
{
    for (const Route& route : kRoutes)
        if (id >= route.first && id <= route.last)
            return ForwardedCommand{route.home, id == commands::kSecondExitProgram ? commands::kExitProgram : id,
                                    route.needsFreeMouse};
    // An analysis registered by its descriptor is launched by the Casebook view like the others.
    if (findAnalysisByCommand(id))
        return ForwardedCommand{CommandHome::CasebookView, id, false};
    return std::nullopt;
}

bool sendToView(platform::View* view, int id, platform::CommandUi* ui)
{
    if (!view)
        return false;
    if (view->onCmdMsg(id, ui))
        return true;
    return view->document() && view->document()->onCmdMsg(id, ui);
}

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

bool forwardCommand(int id, platform::CommandUi* ui, std::optional<CommandHome> self)
{
    const auto forwarded = forwardedCommand(id);
    if (!forwarded || forwarded->home == self)
        return false;
    if (ui) {
        if (updateModuleCommand(*ui))
            return true;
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
    if (droppedDuringDrag(*forwarded, id, self) && mouseHeldByGraph())
        return true;
    sendToHome(forwarded->home, forwarded->sendAs);
    return true;
}

}  // namespace orvan
