// Shows the showcase dialog with the real modal loop for a few seconds, so that it can be
// looked at: dialog_preview [seconds]. Resources come from ORVAN_RESOURCE_DIR or the build tree.

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "platform/plain_numbers.h"
#include "tests/platform/dialog_showcase.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::useCNumericLocale();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    const auto root = std::filesystem::temp_directory_path() / "orvan-dialog-preview";
    const auto module = platform::parseResourceModule("DLGTEST", orvan::test::writeShowcaseModule(root).string());
    orvan::test::ShowcaseDialog dialog(module);
    dialog.name = "Weight";
    dialog.notes = "first line\r\nsecond line";
    dialog.kind = 0;
    dialog.column = 1;
    QTimer::singleShot(seconds * 1000, [&dialog] { dialog.endDialog(2); });
    dialog.doModal();
    std::filesystem::remove_all(root);
    return 0;
}
