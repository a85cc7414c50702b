#pragma once

// Save Results of Subset Analysis and Row-Wise Statistics: the labels (Subset), the counts and
// each statistic that the Summary Statistics pane shows, one row per group, never the Total.

#include <string>
#include <vector>

namespace records {
class CProcDoc;
}

namespace tervale {

struct SubsetSaved {
    int label;                      // string id of its name; the proposed column's is the next
    std::vector<std::string> cells; // one per group
    char type = 'N';
    int width = 0;
};

// What the dialog offers, in its order: at most twelve results.
std::vector<SubsetSaved> SubsetSavedResults(const records::CProcDoc& record);

// Offers them in the Save Results dialog and writes the chosen ones into the data sheet.
void SaveSubsetResults(records::CProcDoc& record);

} // namespace tervale
