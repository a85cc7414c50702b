#include "shell/application_start.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/plain_numbers.h"

namespace orvan {

int runOrvan(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Creating the application switched the C library's number text to the user's locale.
    platform::useCNumericLocale();
    application.setOrganizationName("Ornilux");
    application.setApplicationName("Orvan");

    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Orvan");
    mainWindow.resize(710, 455);
    mainWindow.show();
    return application.exec();
}

}  // namespace orvan
