// orvan-run: runs one analysis of the program without a screen and writes what its panes show.

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "kit/allocator_setup.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
// A sheet file under this size (a few thousand rows) takes too little memory for the large pages
// to pay for starting twice.
constexpr off_t kLargeSheetBytes = 64 * 1024;

// Whether the run reads a sheet large enough for the large pages: a data file or casebook of at
// least kLargeSheetBytes (or one that cannot be measured here), or a query, whose size is not
// known before it runs.
bool readsLargeSheet(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const bool file = std::strcmp(argv[i], "--data") == 0 || std::strcmp(argv[i], "--casebook") == 0;
        if (std::strcmp(argv[i], "--query") == 0)
            return true;
        if (!file || i + 1 >= argc)
            continue;
        struct stat status {};
        if (stat(argv[i + 1], &status) != 0 || status.st_size >= kLargeSheetBytes)
            return true;
    }
    return false;
}

// A run reads a sheet of many megabytes and builds its columns, panes and graphs in memory
// touched for the first time, which costs far more in pages of 4 KB than in pages of 2 MB. The
// C library's allocator asks for the large pages when told so in the environment, which it reads
// only at a program's start: a run of a large sheet starts itself again once with the setting
// added (unless it is there already); where that cannot be done it carries on as it is.
void restartWithLargePages(int argc, char** argv)
{
    if (!readsLargeSheet(argc, argv))
        return;
    const char* tunables = std::getenv(kTunables);
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb"))
        return;
    const bool had = tunables != nullptr;
    const std::string previous = had ? tunables : "";
    const std::string value = previous.empty() ? kLargePages : previous + ":" + kLargePages;
    if (setenv(kTunables, value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Still here: the setting must not reach anything this run starts.
    if (had)
        setenv(kTunables, previous.c_str(), 1);
    else
        unsetenv(kTunables);
}

} // namespace

int main(int argc, char** argv)
{
    restartWithLargePages(argc, argv);
    orvan::SetUpAllocator();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const orvan::run::ParsedArguments parsed = orvan::run::parseRunArguments(arguments);

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The error stream carries the program's messages; the toolkit's notes about its
    // platform are left out.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << text.toStdString() << '\n';
    });
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    platform::useCNumericLocale();

    // A run never touches the user's settings.
    QTemporaryDir settings;
    if (!settings.isValid()) {
        std::cerr << "orvan-run: cannot make a folder for the settings\n";
        return orvan::run::kRunFileOrUsageError;
    }
    platform::setSettingsDirectory(settings.path().toStdString());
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
}
