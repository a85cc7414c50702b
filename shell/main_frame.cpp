/*
 * Builds the main window on platform::MdiMainFrame and answers its events. The constructor
 * publishes the frame in shell().mainFrame; OnCreate, called after it, adds the bars, the menu and
 * the splash window. Casebook work is passed on: drops, the system close command and the question
 * before closing go to the view or frame found through shell(), and a null pointer there skips the
 * step. The menu and accelerator overrides join a window's own resources with the shared ones.
 */
#include "shell/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <iterator>

#include "platform/resource_module.h"
#include "platform/settings.h"
#include "records/glm_layout.h"
#include "records/capability_layout.h"
#include "records/control_chart_layout.h"
#include "records/multivariate_layout.h"
#include "records/program_commands.h"
#include "records/timeseries_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/multivariable_layout.h"
#include "records/one_variable_layout.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/orvan_app.h"
#include "shell/shell_state.h"
#include "shell/splash_window.h"

namespace orvan {

namespace {

namespace ids = resource_ids::wexlar;

// The toolbar: the commands of its buttons in order, 0 a separator.
const std::vector<int> kToolbarCommands = {
    commands::kOpenCasebook,
    commands::kSaveCasebook,
    0,
    commands::kOpenDataFile,
    commands::kSaveDataFile,
    0,
    commands::kCut,
    commands::kCopy,
    commands::kPaste,
    0,
    commands::kPrint,
    0,
    records::scatterplot::kXYCommand,
    records::onevariable::kBoxPlotCommand,
    records::onevariable::kHistogramCommand,
    records::multivariable::kMenuCommand,
    records::multipleregression::kMenuCommand,
    records::controlchart::kXbarRCommand,
    records::capability::kCommand,
    records::timeseries::kForecastingCommand,
    commands::kOpenDesign,
    records::multv::kClusterCommand,
    records::glm::kGlmCommand,
    0,
    commands::kShowCommentator,
    0,
    commands::kWindowHelp,
};
constexpr const char* kToolbarBitmap = "2";
constexpr QSize kButtonSize(27, 26);
constexpr QSize kImageSize(20, 20);

// The strings of the analysis toolbar's prompts by button position; the last is the analysis
// window's own.
constexpr int kToolbarPrompts[] = {125, 123, 124, 126, 292, 290, 289, 287, 288, 436, 291, 294, 806, 807, 1109};

// The popup that the customer module's procedures are appended to.
constexpr std::size_t kCustomerMenuIndex = 6;
constexpr std::size_t kMaxDroppedPath = 259;

const platform::ResourceModule& programResources()
{
    return platform::loadResourceModule("WEXLAR");
}

}  // namespace

CMainFrame::CMainFrame() : platform::MdiMainFrame(programResources())
{
    shell().mainFrame = this;
    setDefaultMenuId(ids::kMainFrameMenu);
}

CMainFrame::~CMainFrame()
{
    // Clears the shared pointer only while it still names this frame, so destroying an older frame
    // cannot wipe out the entry of a newer one.
    if (shell().mainFrame == this)
        shell().mainFrame = nullptr;
}

bool CMainFrame::OnCreate()
{
    SetCaption(LoadResString(ids::kNewCasebookCaptionName));
    // A toolbar that cannot be made ends the creation here: status bar, menu bar and splash window
    // are then not set up, and the caller gets false.
    if (!createToolBar(kToolbarBitmap, kToolbarCommands, kButtonSize, kImageSize))
        return false;
    toolBar()->setWindowTitle(platform::toQString(LoadResString(ids::kApplicationTitle)));
    createStatusBar({LoadResString(ids::kCapsLockIndicator), LoadResString(ids::kNumLockIndicator)});
    setMessageText(LoadResString(ids::kIdlePrompt));
    refreshMenuBar();
    CSplashWnd::ShowSplashScreen(this);
    return true;
}

void CMainFrame::OnCompacting()
{
    ShowWarningById(ids::kLowMemoryWarning);
}

void CMainFrame::watchMemory(platform::LowMemoryWatch::Probe probe, int intervalMilliseconds)
{
    // The watch is in place before the timer can fire. The timer is a child of the window, so it
    // is destroyed with it and cannot call checkMemory on a dead frame.
    memoryWatch_ = std::make_unique<platform::LowMemoryWatch>(std::move(probe));
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { checkMemory(); });
    timer->start(intervalMilliseconds);
}

void CMainFrame::checkMemory()
{
    // The watch says it once a shortage; a new one comes only after memory has grown back.
    if (memoryWatch_ && memoryWatch_->check())
        OnCompacting();
}

void CMainFrame::SetCaption(const std::string& text)
{
    setWindowTitle(platform::toQString(LoadResString(ids::kMainCaption) + " - " + text));
}

void CMainFrame::ShowToolbarPrompt(int index)
{
    int id = ids::kIdlePrompt;
    // Both ends are checked before the table is read: index 0 gives string 125 and index 14 gives
    // 1109, while -1 or 15 keeps the idle prompt.
    if (index >= 0 && index < static_cast<int>(std::size(kToolbarPrompts)))
        id = kToolbarPrompts[index];
    // Only the text before the first line break is shown. Without a break, find returns npos and
    // substr keeps the whole string.
    const std::string prompt = LoadResString(id);
    setMessageText(prompt.substr(0, prompt.find('\n')));
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    // An empty list beeps as well, which happens when dropEvent found no local file among the
    // dropped URLs.
    if (paths.size() != 1) {
        QApplication::beep();
        return;
    }
    std::string path = paths.front();
    if (path.size() > kMaxDroppedPath)
        path.resize(kMaxDroppedPath);
    if (COrvanView* view = shell().casebookView)
        view->OpenCasebookFile(path);
}

bool CMainFrame::onCmdMsg(int id, platform::CommandUi* ui)
{
    // The frame handles just the system close command; false leaves any other id to the caller.
    if (id != commands::kSystemClose)
        return false;
    // With a CommandUi the call only asks about the command's state, so nothing is closed. Without
    // one, the Casebook frame gets the exit command; if there is no such frame, the command still
    // counts as handled.
    if (!ui)
        if (COrvanFrame* casebook = shell().casebookFrame)
            casebook->routeCommand(commands::kExitProgram);
    return true;
}

std::vector<platform::MenuItem> CMainFrame::menuBarFor(int menuId) const
{
    // The main frame's own menu is already a complete bar and gets neither the File part nor the
    // shared part.
    if (menuId == ids::kMainFrameMenu)
        return platform::MdiMainFrame::menuBarFor(menuId);
    // For any other window the bar is joined in a fixed order: File menu, the window's own menus,
    // shared menus. The customer popup below is placed by position in this joined bar, so adding,
    // removing or reordering a popup in one of the parts can move its target.
    std::vector<platform::MenuItem> bar = platform::MdiMainFrame::menuBarFor(ids::kFileMenu);
    for (int part : {menuId, static_cast<int>(ids::kSharedMenus)}) {
        auto items = platform::MdiMainFrame::menuBarFor(part);
        bar.insert(bar.end(), items.begin(), items.end());
    }
    // Index 6 is the seventh popup, so the bar needs at least seven; a shorter bar is returned
    // without the customer procedures. The popup is copied into this bar only, and the shared one
    // stays as it is for the next build.
    if (shell().customerPopup && bar.size() > kCustomerMenuIndex)
        bar[kCustomerMenuIndex].items.push_back(*shell().customerPopup);
    return bar;
}

std::vector<platform::Accelerator> CMainFrame::acceleratorsFor(int menuId) const
{
    std::vector<platform::Accelerator> keys = platform::MdiMainFrame::acceleratorsFor(menuId);
    // The shared keys are appended after the window's own, under the same condition as in
    // menuBarFor, so menu and keys stay in step.
    if (menuId != ids::kMainFrameMenu) {
        auto shared = platform::MdiMainFrame::acceleratorsFor(ids::kSharedKeys);
        keys.insert(keys.end(), shared.begin(), shared.end());
    }
    return keys;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    ShellState& state = shell();
    // Closing can be refused at two points, here and at SaveAllModified, and both leave the window
    // open with its documents. Documents are closed only after both have agreed.
    if (state.casebookView && !state.casebookView->QueryCloseCasebook(1)) {
        event->ignore();
        return;
    }
    // Set before the documents are closed, since it marks the Casebook document as allowed to
    // close.
    if (state.casebookDocument)
        state.casebookDocument->closingAllowed = 1;
    if (state.application && !state.application->SaveAllModified()) {
        event->ignore();
        return;
    }
    // Documents close while the frame still exists, because their windows live inside it; only
    // then is the event accepted and the event loop told to quit.
    if (state.application)
        state.application->CloseAllDocuments();
    event->accept();
    QApplication::quit();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    platform::MdiMainFrame::resizeEvent(event);
    // A hidden window is skipped too: the start-up sizes the frame before showing it, and that
    // resize must not be stored as the user's choice.
    if (isMinimized() || !isVisible())
        return;
    // The size the next start takes; never that of a minimised window.
    auto& profile = platform::profile();
    const auto& width = platform::profile_keys::kMainWindowWidth;
    const auto& height = platform::profile_keys::kMainWindowHeight;
    profile.writeInt(width.section, width.key, this->width());
    profile.writeInt(height.section, height.key, this->height());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is accepted at this stage. Whether it names a local file is decided in dropEvent, so
    // a dragged web link is let in and then only beeps.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(platform::fromQString(url.toLocalFile()));
    event->acceptProposedAction();
    OnDropFiles(paths);
}

}  // namespace orvan
