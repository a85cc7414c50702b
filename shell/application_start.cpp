#include "shell/application_start.h"

#include <QApplication>

#include <string>

#include "kit/allocator_setup.h"
#include "platform/plain_numbers.h"
#include "shell/orvan_app.h"

namespace orvan {

int runOrvan(int argc, char** argv)
{
    SetUpAllocator();
    QApplication application(argc, argv);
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
}

}  // namespace orvan
