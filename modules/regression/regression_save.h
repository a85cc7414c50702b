// Save Results Options of the regression module: up to fourteen results, each a check box and
// the name of its target column; a result may fill several numbered columns, and the sheet may
// not grow beyond 256 columns. On OK every chosen column is found (an existing one by name,
// asking once before replacing) or made, before the caller writes the values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace briskel {

inline constexpr int kMaxRegressionResults = 14;
inline constexpr int kMaxSheetColumns = 256;

// The column names of a result: the target itself for a count of 0; otherwise the target (cut
// to 8 characters for up to 8 columns, to 6 for more) followed by _1 to _count.
std::vector<std::string> SavedColumnNames(const std::string& target, int count);

class CRegressionSaveResultsDlg : public platform::Dialog {
public:
    CRegressionSaveResultsDlg();

    std::array<int, kMaxRegressionResults> selected{};
    std::array<std::string, kMaxRegressionResults> labels;
    std::array<std::string, kMaxRegressionResults> targets;         // trimmed on OK
    std::array<int, kMaxRegressionResults> columns{};               // out: 1-based column of each result's first column
    std::array<std::vector<int>, kMaxRegressionResults> allColumns; // out: every column of each result
    std::array<int, kMaxRegressionResults> columnCounts{};          // 0: one column named by the target
    int count = 1;                                                  // results offered, 1 to 14
    int procedure = 0;

    // The help context of a procedure code; 0 for a code outside the module.
    static int helpContextOf(int procedure);

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;

private:
    int offered() const;
};

} // namespace briskel
