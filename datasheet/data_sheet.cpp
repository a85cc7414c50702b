#include "datasheet/data_sheet.h"

#include <string_view>

#include "calllayer/call_layer.h"
#include "datasheet/cell_edit.h"
#include "datasheet/data_links.h"
#include "datasheet/formula_columns.h"
#include "datasheet/sheet_messages.h"
#include "platform/exceptions.h"
#include "platform/resource_module.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;

DataSheet::DataSheet() : formulaResultType(formulaResultTypeOf) {}

DataSheet::~DataSheet() = default;

DataSheet& dataSheet()
{
    static DataSheet sheet;
    return sheet;
}

void DataSheet::attachSheetWindow(tobrin::GridControl* grid, platform::Window* parent)
{
    try {
        tobrin::NTInitToolBox(platform::loadResourceModule("ADELMO"));
    } catch (const platform::ResourceError&) {
        // Without its resource module the sheet still works; its messages are empty.
    }
    sheetWindow = grid;
    sheetParent = parent;
    tobrin::NTSetHandle(grid, parent);
    columns.setLocale(readSheetLocale());
    edit = CellEdit{};
    if (grid) {
        normalColours = grid->defaultColours();
        // A grid no longer attached keeps its handler; it must not edit this sheet.
        grid->setNotificationHandler([grid](int notification) {
            if (dataSheet().sheetWindow == grid)
                SheetEditNotification(notification);
        });
        // Numbers whatever their format ('N', 'I' or a count of decimals); not texts, dates or times.
        grid->setNumberColumnQuery([grid](int column) {
            const ColumnStore& store = dataSheet().columns;
            const int record = store.recordOf(column);
            return dataSheet().sheetWindow == grid && record >= 0 &&
                   std::string_view("CDMQST").find(store.record(record).typeLetter) == std::string_view::npos;
        });
    }
}

void DataSheet::newUntitledSheet()
{
    // The old sheet's links end with it: their advise data must not reach the new one.
    EndAllLinks();
    dropUndo();
    tiedFile.reset();
    columns.setFile("<", sheetString(ids::kUntitledName));
    columns.setExperimentFile(false);
    columns.startEmptySheet();
    columns.setSheetLoaded(true);
    tobrin::NTSSDeSelectBlock();
    tobrin::NTSSSetActiveCell(1, 1);
    litRow = 0;
    selectedRows = 0;
}

void DataSheet::dropUndo()
{
    tobrin::NTSSClipClear();
    undo = PendingUndo{};
}

}  // namespace gridell
