#pragma once

// Save Results Options of an analysis module: up to fourteen results, each a check box that
// chooses it and the name of its target column; a result may fill several numbered columns.
// On OK the dialog finds the columns of every chosen result (existing ones by name, asking once
// before replacing, or new ones at the end), prepares them and leaves their numbers for the
// caller, which writes the values. The preparation is the kit's, as the program's dialog has it.

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "resources/common/framework_ids.h"

namespace modframework {

inline constexpr int kMaxSavedResults = 14;
// The framework's help context of Save Results Options.
using resource_ids::framework::kSaveResultsHelp;

// The column names of a result: the target itself for a count of 0; otherwise the target (cut
// to 8 characters for up to 8 columns, to 6 for more) followed by _1 to _count.
std::vector<std::string> SavedColumnNames(const std::string& target, int count);

class CSaveResultsDialog : public platform::Dialog {
public:
    CSaveResultsDialog();

    std::array<int, kMaxSavedResults> selected{};
    std::array<std::string, kMaxSavedResults> labels;
    std::array<std::string, kMaxSavedResults> targets;         // trimmed on OK
    std::array<int, kMaxSavedResults> columnCounts{};          // 0: one column named by the target
    std::array<int, kMaxSavedResults> columns{};               // out: the column (from 1) of each chosen result
    std::array<std::vector<int>, kMaxSavedResults> allColumns; // out: every column of each chosen result
    int count = 1;                                             // results offered, 1 to 14
    int procedure = 0;
    // Opened by Help; 0: the dialog has no help (message 1003).
    int helpContext = kSaveResultsHelp;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;

private:
    int offered() const;
};

} // namespace modframework
