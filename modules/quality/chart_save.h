#pragma once

// Save Results of the control charts: what each kind offers, the values of each result, and
// the dialog that writes the chosen ones into the data sheet.

#include <string>
#include <vector>

#include "records/analysis_record.h"

namespace quental {

enum class SavedKind { FirstChart, SecondChart, Sizes, Labels, Centre, Sigma, Included };

struct SavedItem {
    int label; // string id of the result's name; the default column name follows it
    SavedKind kind;
};

std::vector<SavedItem> SavedItemsOf(int chartKind);
// The texts of the result's cells: one per subgroup up to the rows at set-up.
std::vector<std::string> SavedCells(const records::CProcDoc& record, SavedKind kind);
void SaveChartResults(records::CProcDoc& record);

} // namespace quental
