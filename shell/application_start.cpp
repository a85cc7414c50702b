#include "shell/application_start.h"

#include <QApplication>

#include <string>

#include "kit/allocator_setup.h"
#include "platform/backing_store_watch.h"
#include "platform/font_cache.h"
#include "platform/memory_exhaustion.h"
#include "platform/painting_threads.h"
#include "platform/plain_numbers.h"
#include "shell/orvan_app.h"

namespace orvan {

int runOrvan(int argc, char** argv)
try {
    SetUpAllocator();
    // Memory running out where no step catches it ends the program with its message and status.
    platform::endOnMemoryExhaustion("orvan: there is not enough memory to complete the operation.", 1);
    // Whatever cache the font configuration writes goes into a folder of the program's own.
    const platform::ProcessFontCache fonts;
    QApplication application(argc, argv);
    platform::startPaintingThreads();
    platform::endWhenAWindowCannotPaint();
    // Creating the application switched the C library's number text to the user's locale.
    platform::useCNumericLocale();
    application.setOrganizationName("Ornilux");
    application.setApplicationName("Orvan");

    // The command line is one file name, which may hold blanks.
    StartOptions options;
    for (int i = 1; i < argc; ++i)
        options.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    bool handedOver = false;
    std::unique_ptr<COrvanApp> orvan = startApplication(options, &handedOver);
    if (!orvan)
        return handedOver ? 0 : 1;
    const int status = application.exec();
    orvan->ExitInstance();
    return status;
} catch (...) {
    if (platform::isMemoryExhaustion(std::current_exception()))
        platform::endForLackOfMemory();
    throw;
}

}  // namespace orvan
