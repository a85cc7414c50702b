// Database Query without its plug-in: the sheet says so and stays as it was.

#include <gtest/gtest.h>

#include "datasheet/database_query.h"
#include "platform/message_box.h"
#include "tests/datasheet/data_file_fixture.h"

namespace {

using namespace gridell;

class DatabaseQuery : public orvan::test::DataFileTest {};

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

} // namespace
