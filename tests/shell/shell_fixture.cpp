#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>

#include <cstdlib>

#include "platform/document_view.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "shell/main_frame.h"
#include "shell/shell_state.h"

namespace orvan::test {

ShellTest::ShellTest()
{
    // The settings folder is named like a user's, so that a second program finds it.
    platform::setSettingsDirectory(settings_.path() / "Ornilux");
    if (const char* dir = std::getenv("ORVAN_MODULE_DIR"))
        previousModuleDir_ = dir;
}

ShellTest::~ShellTest()
{
    stop();
    setenv("ORVAN_MODULE_DIR", previousModuleDir_.c_str(), 1);
}

COrvanApp* ShellTest::start(const std::string& commandLine, bool singleInstance)
{
    StartOptions options;
    options.commandLine = commandLine;
    options.showSplash = false;
    options.singleInstance = singleInstance;
    // The machine's own memory is no part of a test: a test that wants the warning gives its own.
    options.watchMemory = false;
    app_ = startApplication(options);
    settle();
    return app_.get();
}

void ShellTest::stop()
{
    if (app_)
        app_->ExitInstance();
    app_.reset();
    settle();
    platform::releaseDeferredLibraries();
}

void ShellTest::settle()
{
    QApplication::processEvents();
    platform::flushClosedWindows();
}

bool ShellTest::command(int id)
{
    CMainFrame* main = shell().mainFrame;
    const bool known = main && main->routeCommand(id);
    settle();
    return known;
}

void ShellTest::activate(platform::MdiChildFrame* frame)
{
    if (CMainFrame* main = shell().mainFrame)
        main->mdiArea()->setActiveSubWindow(frame);
    settle();
}

std::filesystem::path ShellTest::sample()
{
    return std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3";
}

void ShellTest::useModules(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // The customer module is the shared test module; the others are the probe module.
        const std::filesystem::path source =
            name == "yarnel" ? testModuleDir() / "yarnel.so" : std::filesystem::path(ORVAN_PROBE_MODULE);
        std::filesystem::copy_file(source, modules_.path() / (name + ".so"));
    }
    setenv("ORVAN_MODULE_DIR", modules_.path().c_str(), 1);
}

void ShellTest::useTestModuleAs(const std::string& name)
{
    std::filesystem::copy_file(testModuleDir() / "yarnel.so", modules_.path() / (name + ".so"));
    setenv("ORVAN_MODULE_DIR", modules_.path().c_str(), 1);
}

}  // namespace orvan::test
