// Database Query: without its plug-in the sheet says so and stays as it was; a query the user
// cancels leaves the sheet as it was too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#include "datasheet/database_query.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;

class DatabaseQuery : public orvan::test::DataFileTest {};

#ifdef __SANITIZE_ADDRESS__
// The ODBC driver manager keeps what it allocates as it lists the data sources in its globals;
// the leak check finds that unreachable once the query plug-in unloads and takes the manager
// with it, and the manager's frames are then unknown, so no suppression can name them. Held
// loaded here, its memory stays reachable; the plug-in itself still unloads.
[[maybe_unused]] void* const driverManager = dlopen("libodbc.so.2", RTLD_NOW | RTLD_NODELETE);
#endif

TEST_F(DatabaseQuery, WithoutThePluginTheSheetIsKept)
{
    // The tests' module folder holds no query plug-in.
    keepOneColumn();
    dataSheet().columns.setFile("/data/kept.kd3", "kept.kd3");
    platform::MessageBoxRecorder messages;
    QueryDatabase();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Cannot load ODBC DLLs.");
    EXPECT_EQ(cell(1, 1), "42");
    EXPECT_EQ(dataSheet().columns.fileTitle(), "kept.kd3");
    EXPECT_EQ(grid.setting(tobrin::kSettingRepaint), 1);
}

TEST_F(DatabaseQuery, ACancelledQueryLeavesTheSheetAsItWas)
{
    keepOneColumn();
    dataSheet().columns.setFile("/data/kept.kd3", "kept.kd3");
    dataSheet().columns.setModified(true);
    const char* before = std::getenv("ORVAN_MODULE_DIR");
    const std::string previous = before ? before : "";
    setenv("ORVAN_MODULE_DIR", ORVAN_QUERY_MODULE_DIR, 1);
    int dialogs = 0;
    platform::DialogDriver cancel;
    cancel.drive = [&](platform::DialogSession& session) {
        ++dialogs;
        session.press(platform::kIdCancel);
    };
    bool brought = true;
    {
        const platform::ScopedDialogDriver scoped(cancel);
        platform::MessageBoxRecorder messages;
        brought = QueryDatabase();
        EXPECT_TRUE(messages.shown().empty());
    }
    setenv("ORVAN_MODULE_DIR", previous.c_str(), 1);
    EXPECT_EQ(dialogs, 1) << "the data-source dialog, cancelled";
    EXPECT_FALSE(brought);
    EXPECT_EQ(cell(1, 1), "42");
    std::string text;
    tobrin::NTSSGetData(1, 1, text);
    EXPECT_EQ(text, "42") << "the sheet's grid is the one the sheet's commands reach again";
    EXPECT_EQ(dataSheet().columns.fileTitle(), "kept.kd3");
    EXPECT_TRUE(dataSheet().columns.modified());
    EXPECT_EQ(grid.setting(tobrin::kSettingRepaint), 1);
}

} // namespace
