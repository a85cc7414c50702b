// orvan-run: runs one analysis of the program without a screen and writes what its panes show.

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "kit/allocator_setup.h"
#include "platform/font_cache.h"
#include "platform/memory_exhaustion.h"
#include "platform/painting_threads.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace {

constexpr const char* kNoMemory = "orvan-run: there is not enough memory to complete the operation.";

} // namespace

int main(int argc, char** argv)
try {
    orvan::SetUpAllocator();
    // Memory running out where no step catches it ends the run with its message and status.
    platform::endOnMemoryExhaustion(kNoMemory, orvan::run::kRunFileOrUsageError);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const orvan::run::ParsedArguments parsed = orvan::run::parseRunArguments(arguments);

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Whatever cache the font configuration writes goes into a folder of the run's own.
    const platform::ProcessFontCache fonts;
    // The error stream carries the program's messages; the toolkit's notes about its
    // platform are left out.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << text.toStdString() << '\n';
    });
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    platform::startPaintingThreads();
    platform::useCNumericLocale();

    // A run never touches the user's settings.
    QTemporaryDir settings;
    if (!settings.isValid()) {
        std::cerr << "orvan-run: cannot make a folder for the settings\n";
        return orvan::run::kRunFileOrUsageError;
    }
    platform::setSettingsDirectory(settings.path().toStdString());
    platform::removeOnMemoryExhaustion(settings.path().toStdString());
    // The usage lists the analyses the program can run, which takes the program.
    if (!parsed.options || parsed.options->help) {
        const std::string usage = orvan::run::usageText(orvan::run::runnableCommands());
        if (parsed.options) {
            std::cout << usage;
            return orvan::run::kRunDone;
        }
        std::cerr << "orvan-run: " << parsed.error << '\n' << usage;
        return orvan::run::kRunFileOrUsageError;
    }
    return orvan::run::runHeadless(*parsed.options, std::cout, std::cerr);
} catch (...) {
    // The run's objects are gone, and with them its unfinished files and its settings.
    if (platform::isMemoryExhaustion(std::current_exception()))
        platform::endForLackOfMemory();
    throw;
}
