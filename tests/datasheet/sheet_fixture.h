#pragma once

// A loaded, untitled data sheet of ten empty default columns, shown by a grid control.

#include <gtest/gtest.h>

#include "calllayer/grid_control.h"
#include "datasheet/data_sheet.h"

namespace orvan::test {

class LoadedSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        gridell::dataSheet().attachSheetWindow(&grid, nullptr);
        gridell::dataSheet().newUntitledSheet();
    }
    void TearDown() override { gridell::dataSheet().attachSheetWindow(nullptr, nullptr); }

    gridell::ColumnStore& store() { return gridell::dataSheet().columns; }
    std::string cell(int column, int row) const { return grid.cellText(column, row); }

    tobrin::GridControl grid;
};

}  // namespace orvan::test
