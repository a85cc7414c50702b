#pragma once

// An analysis record in a Casebook of its own, a loaded data sheet of ten empty default
// columns, and an application object that keeps the help context the dialogs set.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calllayer/grid_control.h"
#include "platform/dialog.h"
#include "records/host_interfaces.h"
#include "tests/analysis/framework_fixture.h"
#include "tests/support/help_context_application.h"

namespace orvan::test {

// Runs `drive` on every dialog opened while the returned driver lives; a dialog the driver
// leaves open fails the test.
platform::ScopedDialogDriver driveDialogs(std::function<void(platform::DialogSession&)> drive);

class DialogTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `drive` on every dialog opened while it is installed.
    platform::ScopedDialogDriver driveWith(std::function<void(platform::DialogSession&)> drive);

    // Appends a column of those cell texts, numeric or of another type letter.
    void addColumn(std::string_view name, const std::vector<std::string>& cells, char type = 'N');
    // The trimmed names of the sheet's columns, and the cell texts of a column's rows.
    std::vector<std::string> columnNames() const;
    std::vector<std::string> cells(int column) const;

    AnalysisRecord* record = nullptr;
    HelpContextApplication application;
    tobrin::GridControl grid;
};

}  // namespace orvan::test
