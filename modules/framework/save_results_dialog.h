#pragma once

// Save Results Options of an analysis module: up to twelve results, each a check box that
// chooses it and the name of its target column. On OK the dialog finds the column of every
// chosen result (an existing column by name, asking once before replacing, or a new one at the
// end), prepares the columns and leaves their numbers for the caller, which writes the values.

#include <array>
#include <span>
#include <string>

#include "platform/dialog.h"

namespace modframework {

inline constexpr int kMaxSavedResults = 12;

// The rows of a Save Results dialog, each a check box and its target field, as far as a dialog
// of the module framework has them (the regression module's own dialog has fourteen).
inline constexpr std::array<int, 14> kResultBoxes = {107, 108, 109, 110, 111, 112, 113,
                                                     128, 129, 130, 131, 132, 133, 134};
inline constexpr std::array<int, 14> kResultFields = {141, 142, 143, 144, 145, 146, 147,
                                                      148, 149, 150, 253, 313, 378, 379};
// Exchanges the rows, one per entry of `selected` and `targets`.
void ExchangeResultRows(platform::DataExchange& dx, std::span<int> selected, std::span<std::string> targets);
// Labels the first `offered` rows and hides the others.
void LabelResultRows(platform::Dialog& dialog, std::span<const std::string> labels, int offered);

class CSaveResultsDialog : public platform::Dialog {
public:
    CSaveResultsDialog();

    std::array<int, kMaxSavedResults> selected{};
    std::array<std::string, kMaxSavedResults> labels;
    std::array<std::string, kMaxSavedResults> targets; // trimmed on OK
    std::array<int, kMaxSavedResults> columns{};       // out: the column (from 1) of each chosen result
    int count = 1;                                     // results offered, 1 to 12
    int procedure = 0;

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
