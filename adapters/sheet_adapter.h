#pragma once

// The data sheet as the kit reaches it, over the data sheet's exports: the one sheet adapter
// of the main program's context and of every module's.

#include <map>
#include <optional>

#include "datasheet/column_numbers.h"
#include "kit/analysis_context.h"

namespace orvan {

class DataSheetAccess final : public SheetAccess {
public:
    std::vector<std::string> columnNames() override;
    int rowCount() override;
    char columnType(int column) override;
    int columnWidth(int column) override;
    void tieColumns() override;
    void readCell(int column, int row, records::SheetValue& value) override;
    bool readNumbers(int column, std::span<double> numbers) override;
    void untieColumns() override;

    int evaluate(std::string_view expression, bool quiet) override;
    int evaluatedCount() override;
    char evaluatedType() override;
    int evaluatedWidth() override;
    int evaluatedColumn() override;
    void nextValue(records::SheetValue& value) override;
    void endValues() override;
    void setSelectionRows(int rows) override;

    bool loaded() override;
    void load() override;
    int columnCount() override;
    bool appendColumn(const std::string& name, char type, int width) override;
    bool emptyColumn(int column) override;
    bool retypeColumn(int column, char type, int width) override;
    void removeColumn(int column) override;
    int changedFlag() override;
    void setChangedFlag(int changed) override;
    void beginWriting() override;
    void writeColumn(int column, const std::vector<std::string>& cells) override;
    void endWriting() override;

private:
    // The numbers of the numeric columns read since the columns were tied, each taken whole from
    // the sheet at its first cell (nothing for other columns). A cell is read from them while
    // they still hold, and one by one otherwise.
    std::map<int, std::optional<gridell::ColumnNumbers>> tiedNumbers_;
};

} // namespace orvan
