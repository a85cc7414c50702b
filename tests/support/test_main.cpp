// The main function of every test executable: an offscreen application object, the number
// locale the program sets, settings in a private folder, and message boxes that never block.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "tests/support/test_support.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVAN_MODULE_DIR", ORVAN_TEST_MODULE_DIR, 0);
    setenv("ORVAN_RESOURCE_DIR", ORVAN_TEST_RESOURCE_DIR, 0);
#if defined(__SANITIZE_ADDRESS__)
    // The programs a test starts report what outside libraries (the ODBC driver manager, the
    // Kerberos libraries) keep at exit as leaks: those are left out.
    setenv("LSAN_OPTIONS", "suppressions=" ORVAN_LEAK_SUPPRESSIONS, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    platform::useCNumericLocale();

    orvan::test::TempDir settings;
    platform::setSettingsDirectory(settings.path());

    // A test that expects a message installs its own recorder; any other box is answered with
    // its default button and reported, so that no test can wait on a modal box.
    platform::setMessageBoxHook([](const platform::MessageBoxRequest& request) {
        std::fprintf(stderr, "[message box %d] %s\n", request.messageId, request.text.c_str());
        return platform::defaultAnswer(request.style);
    });
    // Likewise a dialog opened with no driver of the test's own fails the test and is cancelled.
    platform::DialogDriver cancelling;
    cancelling.drive = [](platform::DialogSession& session) {
        ADD_FAILURE() << "dialog " << session.templateName() << " opened with no dialog driver installed";
        session.press(platform::kIdCancel);
    };
    platform::setDialogDriver(cancelling);
    // A test's driver that leaves its dialog open fails the test when the dialog times out,
    // unless the driver hears of the timeout itself.
    platform::setDialogTimeoutHandler([](const std::string& message) { ADD_FAILURE() << message; });
    return RUN_ALL_TESTS();
}
