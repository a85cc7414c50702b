// Makes the sample data files: imports each CSV file named on the command line into the data
// sheet and saves it beside the CSV file as a "KD3" file of the same name.
//
//   orvan-make-samples samples/mtcars.csv samples/iris.csv ...

#include <cstdio>
#include <filesystem>

#include "calllayer/grid_control.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/text_encoding.h"

int main(int argc, char** argv)
{
    // The samples must not depend on the international settings of whoever makes them.
    const auto settings = std::filesystem::temp_directory_path() / "orvan-make-samples";
    std::filesystem::create_directories(settings);
    platform::setSettingsDirectory(settings);
    int failures = 0;
    platform::setMessageBoxHook([&](const platform::MessageBoxRequest& request) {
        std::fprintf(stderr, "orvan-make-samples: %s\n", platform::cp1252ToUtf8(request.text).c_str());
        ++failures;
        return platform::defaultAnswer(request.style);
    });
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path csv = argv[i];
        std::filesystem::path kd3 = csv;
        kd3.replace_extension(".kd3");
        const auto source = platform::utf8ToCp1252(csv.string());
        const auto target = platform::utf8ToCp1252(kd3.string());
        if (!source || !target || !gridell::OpenNewFile(*source, "") ||
            !gridell::CallSaveFile(*target, kd3.filename().string())) {
            std::fprintf(stderr, "orvan-make-samples: %s was not made\n", kd3.string().c_str());
            ++failures;
        }
    }
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    std::filesystem::remove_all(settings);
    return failures == 0 ? 0 : 1;
}
