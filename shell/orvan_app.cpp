#include "shell/orvan_app.h"

#include "records/program_commands.h"
#include "shell/graph_interaction.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <iterator>
#include <thread>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "kit/intl_settings.h"
#include "commentary/notarin.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/plain_numbers.h"
#include "platform/plugin_library.h"
#include "platform/printer_information.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/analysis_document.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_template.h"
#include "shell/casebook_view.h"
#include "shell/command_forwarding.h"
#include "shell/print_dialogs.h"
#include "shell/command_line.h"
#include "shell/commentator_window.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/module_probe.h"
#include "shell/pinboard_window.h"
#include "shell/shell_fonts.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"
#include "shell/splash_window.h"
#include "shell/variable_services.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace keys = platform::profile_keys;

// The graphics engine's colour table at start-up, as red, green, blue.
constexpr std::array<std::array<int, 3>, kColourCount> kInitialColours = {{
    {255, 255, 232}, {0, 255, 128}, {255, 255, 232}, {255, 0, 0},   {255, 255, 128}, {128, 255, 0},
    {0, 255, 64},    {0, 255, 255}, {255, 0, 255},   {255, 255, 0}, {0, 255, 0},     {128, 128, 128},
    {128, 0, 64},    {255, 0, 128}, {0, 128, 0},     {0, 0, 255},
}};

// The topics of the common dialogs' help contexts 1 to 15.
constexpr int kDialogTopics[] = {6517, 6600, 6567, 6633, 6566, 6598, 6516, 6590,
                                 6584, 6585, 6591, 6533, 6532, 11107, 11108};

struct HelpCommand {
    int command;
    int topic;
};
constexpr HelpCommand kHelpCommands[] = {
    {commands::kHelpKeyboard, 6},
    {commands::kHelpDataSheet, 2},
    {commands::kHelpCasebooks, 3},
    {commands::kHelpAnalyses, 4},
    {commands::kHelpGraphs, 5},
    {commands::kHelpTutorial, 7},
    {commands::kHelpQualityControl, 15001},
    {commands::kHelpTimeSeries, 15501},
    {commands::kHelpExperimentalDesign, 16001},
    {commands::kHelpMultivariateMethods, 16501},
    {commands::kHelpRegressionModels, 17001},
    {commands::kHelpBasicStatistics, 17501},
};

constexpr int kMinimumWindowSide = 100;
// A second start waits this long between tries while a dialog is open.
constexpr int kHandOverRetryMilliseconds = 500;
// How long a window manager may take to frame the main window once it is shown.
constexpr int kFrameSettleMilliseconds = 400;

std::string fromUtf8(const std::string& text)
{
    if (auto converted = platform::utf8ToCp1252(text))
        return *converted;
    // A name Windows-1252 cannot hold names no file the program can open; the open says so.
    return platform::fromQString(QString::fromStdString(text));
}

// Once the window manager has framed the shown window, its whole frame, title bar included,
// is brought onto the screen's free area: a window placed by its client area at the corner
// would have its title bar above the screen, and one as tall as the screen its foot below it.
void keepWholeOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible() || window.isMaximized() || window.isMinimized())
        return;
    const QRect free = screen->availableGeometry();
    const QSize border = window.frameGeometry().size() - window.size();
    const QSize room = (free.size() - border).expandedTo(QSize(kMinimumWindowSide, kMinimumWindowSide));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QRect frame = window.frameGeometry();
    const QPoint inside(std::clamp(frame.x(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
                        std::clamp(frame.y(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft())
        window.move(inside); // a window's position is its frame's
}

int windowSide(const platform::ProfileEntry& entry, int screenSide)
{
    // Read as a text; one that is no number counts as 0.
    const int side = platform::parseLeadingInt(platform::profile().getString(entry)).value_or(0);
    return std::clamp(side, kMinimumWindowSide, std::max(kMinimumWindowSide, screenSide));
}

}  // namespace

int helpTopicForContext(int context, int windowTopic)
{
    if (context == 0)
        return windowTopic;
    if (context >= 1 && context <= static_cast<int>(std::size(kDialogTopics)))
        return kDialogTopics[context - 1];
    return context;
}

COrvanApp::COrvanApp() = default;

COrvanApp::~COrvanApp()
{
    ExitInstance();
}

int COrvanApp::getProfileInt(std::string_view section, std::string_view key, int defaultValue) const
{
    return platform::profile().getInt(section, key, defaultValue);
}

std::string COrvanApp::getProfileString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const
{
    return platform::profile().getString(section, key, defaultValue);
}

void COrvanApp::writeProfileInt(std::string_view section, std::string_view key, int value)
{
    platform::profile().writeInt(section, key, value);
}

void COrvanApp::writeProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    platform::profile().writeString(section, key, value);
}

bool COrvanApp::InitApplication()
{
    // The two longest steps of a start are independent: reading the resource scripts, which is
    // the program's own work, and the toolkit's first look at the fonts. They run side by side.
    std::thread reader([] {
        for (const char* module : {"wexlar.dll", "adelmo", "holtrim.dll"}) {
            try {
                platform::loadResourceModule(module);
            } catch (const std::exception&) {
                // Said when the module is asked for below or later.
            }
        }
    });
    QFontMetrics(QApplication::font()).height();
    reader.join();
    try {
        resources_ = &platform::loadResourceModule("wexlar.dll");
    } catch (const platform::ResourceError& error) {
        // Without its resources the program has no text to show a box with.
        std::fprintf(stderr, "orvan: the program's resources cannot be loaded: %s\n", error.what());
        return false;
    }
    lumira::startGraphicsEngine();
    lumira::setRowLightHook([](int row) { gridell::LightRow(row); });
    connectGraphInteraction();
    return true;
}

bool COrvanApp::InitInstance(const StartOptions& options)
{
    ShellState& state = shell();
    // The file is named as this process sees it, for the running program and the recent files.
    const std::string commandLine = absoluteCommandLine(options.commandLine);
    if (options.singleInstance) {
        if (SingleInstance::handOver(commandLine)) {
            passedOn_ = true;
            return false;
        }
        instance_ = std::make_unique<SingleInstance>();
        instance_->listen([this](const std::string& line) { takeHandedOverCommandLine(line); });
    }
    started_ = true;
    state.application = this;
    // A user's action that fails says why in a message box, as a pane does, and the program goes on.
    platform::setUserActionReporter(ReportActionError);
    state.applicationTitle = LoadResString(ids::kApplicationTitle);
    framework().interpretBuffer.clear();
    readFonts();
    for (int i = 0; i < kRecentFileCount; ++i)
        state.recentFiles[static_cast<std::size_t>(i)] =
            platform::profile().getString(keys::kRecentFileSection, "File" + std::to_string(i + 1), "");
    registerTemplates();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(0, 0);
    const int height = windowSide(keys::kMainWindowHeight, available.height());
    const int width = windowSide(keys::kMainWindowWidth, available.width());
    framework().appendFlag = platform::profile().getInt(keys::kCommentatorStatus);

    CSplashWnd::EnableSplashScreen(options.showSplash);
    mainFrame_ = std::make_unique<CMainFrame>();
    mainFrame_->setApplicationTarget(this);
    if (!mainFrame_->OnCreate())
        return false;

    state.installedModules = 0;
    framework().application = this;
    // The input dialogs check their fields against the data sheet for the Casebook's launch.
    framework().checkVariableField = [](int field, const std::string& text, int blank, int characters) {
        return CheckVariableField(field, text, blank, characters);
    };
    m_nHelpContext = 0;
    ProbeModules(this);

    // At the top-left corner of the screen's free area, frame and all.
    mainFrame_->move(screen ? screen->availableGeometry().topLeft() : QPoint(0, 0));
    mainFrame_->resize(width, height);
    if (!options.unseen) {
        mainFrame_->show();
        // The frame is known only once the window manager has put it round the window.
        for (const int delay : {0, kFrameSettleMilliseconds})
            QTimer::singleShot(delay, mainFrame_.get(), [frame = mainFrame_.get()] { keepWholeOnScreen(*frame); });
    }

    state.casebookDocument = nullptr;
    state.casebookView = nullptr;
    state.commentatorDocument = nullptr;
    // The standing windows open in turn, and some go to an icon; the menu bar is built for the
    // one left active only.
    mainFrame_->holdMenuBar(true);
    OnFileNew();
    if (!state.casebookDocument || !state.dataSheetView || !state.commentatorView || !state.pinboardFrame) {
        // Without its standing windows the program cannot work.
        ShowWarningById(ids::kInsufficientMemory);
        return false;
    }
    if (state.casebookFrame)
        state.casebookFrame->showWindow(platform::ShowState::ShowMinimized);

    notarin::SetAdvApp(this, this, state.casebookDocument, state.commentatorFrame, state.commentatorView,
                       state.commentatorDocument);
    notarin::SetPageWidthLater([] { return platform::defaultPrinterInformation(); });
    // The Commentator has gone to an icon too: the window left active is known now.
    if (!options.unseen)
        mainFrame_->holdMenuBar(false);

    for (std::size_t i = 0; i < state.colours.size(); ++i)
        state.colours[i] = records::rgb(kInitialColours[i][0], kInitialColours[i][1], kInitialColours[i][2]);
    lumira::FillColors(state.colours);
    lumira::SetFirstDefaults(nullptr, 0);
    reloadIntlSettings();

    OpenCommandLineFile(commandLine, true);
    mainFrame_->acceptDroppedFiles();
    if (options.watchMemory && !options.unseen)
        mainFrame_->watchMemory();
    lumira::SetFirstDefaults(this, state.casebookDocument ? state.casebookDocument->defaultProfile : 0);
    return true;
}

void COrvanApp::readFonts()
{
    ShellState& state = shell();
    const FontSetting sheet = readFontSetting("Font", "Terminal");
    const FontSetting commentator = readFontSetting("CommentatorFont", "System");
    state.dataSheetFont = sheet.font;
    state.commentatorFont = commentator.font;
    // One colour serves both fonts; the Commentator's is read last.
    state.textColour = commentator.colour;
}

void COrvanApp::registerTemplates()
{
    ShellState& state = shell();
    const auto add = [this](std::unique_ptr<platform::DocTemplate> made) {
        templates_.push_back(std::move(made));
        return templates_.back().get();
    };
    state.casebookTemplate = add(std::make_unique<CVXMultiDocTemplate>(
        3, platform::DocTemplate::Classes{[] { return std::make_unique<COrvanDoc>(); },
                                          [] { return static_cast<platform::MdiChildFrame*>(new COrvanFrame); },
                                          [] { return static_cast<platform::View*>(new COrvanView); }}));
    state.dataSheetTemplate = add(std::make_unique<platform::DocTemplate>(
        4, platform::DocTemplate::Classes{[] { return std::make_unique<CVxSSDoc>(); },
                                          [] { return static_cast<platform::MdiChildFrame*>(new CVxSSFrame); },
                                          [] { return static_cast<platform::View*>(new CVxSSView); }}));
    state.analysisTemplate = add(std::make_unique<platform::DocTemplate>(5, analysisWindowClasses()));
    state.commentatorTemplate = add(std::make_unique<platform::DocTemplate>(
        6, platform::DocTemplate::Classes{[] { return std::make_unique<CNotarinDoc>(); },
                                          [] { return static_cast<platform::MdiChildFrame*>(new CNotarinFrame); },
                                          [] { return static_cast<platform::View*>(new CNotarinView); }}));
    state.pinboardTemplate = add(std::make_unique<platform::DocTemplate>(
        14, platform::DocTemplate::Classes{[] { return std::make_unique<CVxgalDoc>(); },
                                           [] { return static_cast<platform::MdiChildFrame*>(new CVxgalFrame); },
                                           [] { return static_cast<platform::View*>(new CGalleryView); }}));
}

int COrvanApp::ExitInstance()
{
    if (exited_ || !started_)
        return 0;
    exited_ = true;
    ShellState& state = shell();
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string key = "File" + std::to_string(i + 1);
        const std::string& path = state.recentFiles[static_cast<std::size_t>(i)];
        if (path.empty())
            platform::profile().remove(keys::kRecentFileSection, key);
        else
            platform::profile().writeString(keys::kRecentFileSection, key, path);
    }
    CSplashWnd::HideSplashScreen();
    // Each window that closes would hand the menu bar to the next.
    if (mainFrame_)
        mainFrame_->holdMenuBar(true);
    CloseAllDocuments();
    notarin::SetAdvApp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    platform::flushClosedWindows();
    mainFrame_.reset();
    platform::flushClosedWindows();
    instance_.reset();
    templates_.clear();
    lumira::setRowLightHook(nullptr);
    disconnectGraphInteraction();
    lumira::endGraphicsEngine();
    framework().application = nullptr;
    platform::releaseDeferredLibraries();
    state = ShellState{};
    return 0;
}

int COrvanApp::SaveAllModified()
{
    COrvanView* view = shell().casebookView;
    return view ? view->QueryCloseCasebook(1) : 1;
}

void COrvanApp::CloseAllDocuments()
{
    ShellState& state = shell();
    // Open analyses go first: their windows and records use the Casebook.
    for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot) {
        if (AnalysisWindow* window = analysisWindow(slot))
            window->closeAnalysis();
        else if (analysisRecord(slot))
            closeAnalysisRecord(slot);
    }
    if (state.casebookDocument)
        state.casebookDocument->closingAllowed = 1;
    for (auto& made : templates_)
        made->closeAllDocuments();
}

bool COrvanApp::onCmdMsg(int id, platform::CommandUi* ui)
{
    // The recent files are the Casebook view's, from whichever window the menu was opened.
    if (id >= commands::kFirstRecentFile && id <= commands::kLastRecentFile)
        return ui ? updateAtHome(CommandHome::CasebookView, *ui) : sendToHome(CommandHome::CasebookView, id);
    for (const HelpCommand& help : kHelpCommands) {
        if (help.command == id) {
            if (!ui)
                ShowHelpTopic(help.topic);
            return true;
        }
    }
    switch (id) {
    case commands::kFileNew:
    case commands::kFileOpen:
    case commands::kPrintSetup:
    case commands::kAbout:
    case commands::kApplicationExit:
    case commands::kHelpIndex:
    case commands::kHelpFinder:
    case commands::kContextHelp:
    case commands::kHelp:
    case commands::kWindowHelp:
        break;
    default:
        return false;
    }
    if (ui)
        return true;
    switch (id) {
    case commands::kFileNew:
        OnFileNew();
        break;
    case commands::kFileOpen:
        if (COrvanView* view = shell().casebookView)
            view->OpenCasebookFile(std::string());
        break;
    case commands::kPrintSetup:
        // The page every later print-out starts from, whichever window prints.
        RunPrintSetup(mainFrame_.get(), std::nullopt);
        break;
    case commands::kAbout: {
        platform::Dialog about(*resources_, ids::kAboutDialog);
        about.doModal();
        break;
    }
    case commands::kApplicationExit:
        if (mainFrame_)
            mainFrame_->close();
        break;
    case commands::kHelpIndex:
    case commands::kHelpFinder:
        ShowHelpTopic(0);
        break;
    default:
        ShowContextHelp();
        break;
    }
    return true;
}

void COrvanApp::ShowContextHelp()
{
    ShowHelpTopic(helpTopicForContext(m_nHelpContext, kApplicationHelpTopic));
}

void COrvanApp::ShowHelpTopic(int topic)
{
    platform::showHelp(topic, resources_);
}

void COrvanApp::OnFileNew()
{
    if (platform::DocTemplate* casebooks = shell().casebookTemplate)
        casebooks->openDocumentFile(std::nullopt, true);
}

void COrvanApp::OpenCommandLineFile(const std::string& commandLine, bool atStartUp)
{
    const CommandLineFile file = classifyCommandLine(commandLine);
    const std::string path = fromUtf8(file.path);
    ShellState& state = shell();
    switch (file.kind) {
    case CommandLineFile::Casebook:
        // As File > Open Casebook opens one, with its Pinboard.
        if (state.casebookView)
            state.casebookView->OpenCasebookFile(path);
        break;
    case CommandLineFile::DataFile:
        if (!state.dataSheetView)
            return;
        if (!atStartUp && gridell::dataSheet().columns.modified() &&
            AskYesNo(platform::formatMessage(LoadResString(ids::kAskReplaceChangedSheet), {path})) !=
                platform::kIdYes)
            return;
        // A file handed over by a later start is shown as File Open shows its file.
        if (state.dataSheetView->OpenDataFileByPath(path) && !atStartUp)
            state.dataSheetView->showOpenedFile();
        break;
    case CommandLineFile::None:
        break;
    }
}

void COrvanApp::AddToRecentFileList(const std::string& path)
{
    addToRecentList(shell().recentFiles, path);
}

void COrvanApp::takeHandedOverCommandLine(const std::string& commandLine)
{
    if (CMainFrame* main = mainFrame_.get()) {
        if (main->isMinimized())
            main->showNormal();
        main->raise();
        main->activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    handedOver_ = commandLine;
    openHandedOverFile();
}

void COrvanApp::openHandedOverFile()
{
    if (handedOver_.empty())
        return;
    // The file waits while a dialog is open.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kHandOverRetryMilliseconds, mainFrame_.get(), [this] { openHandedOverFile(); });
        return;
    }
    const std::string commandLine = std::move(handedOver_);
    handedOver_.clear();
    // A file another start hands over is opened as the open command opens one.
    platform::runUserAction([&] { OpenCommandLineFile(commandLine, false); });
}

std::unique_ptr<COrvanApp> startApplication(const StartOptions& options, bool* handedOver)
{
    auto application = std::make_unique<COrvanApp>();
    if (handedOver)
        *handedOver = false;
    if (!application->InitApplication() || !application->InitInstance(options)) {
        if (handedOver)
            *handedOver = application->passedOn();
        return nullptr;
    }
    return application;
}

}  // namespace orvan
