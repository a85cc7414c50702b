#pragma once

// What the tests of the modules' dialogs share: a dialog run under a driver, and a sheet of
// named columns under a module's resources.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "tests/datasheet/sheet_fixture.h"

namespace orvan::test {

// Runs the dialog modally with the driver; the dialog's result.
inline int runDialog(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    const platform::ScopedDialogDriver scoped(std::move(driver));
    return dialog.doModal();
}

inline bool isEnabled(platform::DialogSession& session, int id)
{
    return session.dialog().getDlgItem(id)->isEnabled();
}

// The sheet's default columns, then the named ones, 8 wide ('N' numbers, 'C' text), with the
// module's resources in use.
class ModuleDialogSheet : public LoadedSheet {
protected:
    ModuleDialogSheet(std::string module, std::vector<std::pair<std::string, char>> columns)
        : module_(std::move(module)), columns_(std::move(columns))
    {
    }

    void SetUp() override
    {
        LoadedSheet::SetUp();
        modframework::moduleContext().useResourceModule(module_);
        for (const auto& [name, type] : columns_) {
            ASSERT_EQ(gridell::AddColumn(name.c_str(), type, 8, 0), 1);
            ASSERT_EQ(gridell::SetType(gridell::GetNcols(), type, 8, 0), 1);
        }
    }
    void TearDown() override
    {
        modframework::moduleContext().useResourceModule({});
        LoadedSheet::TearDown();
    }

private:
    std::string module_;
    std::vector<std::pair<std::string, char>> columns_;
};

} // namespace orvan::test
