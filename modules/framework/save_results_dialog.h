#pragma once

// Save Results Options of an analysis module: up to twelve results, each a check box that
// chooses it and the name of its target column. On OK the dialog finds the column of every
// chosen result (an existing column by name, asking once before replacing, or a new one at the
// end), prepares the columns and leaves their numbers for the caller, which writes the values.

#include <array>
#include <string>

#include "platform/dialog.h"

namespace modframework {

inline constexpr int kMaxSavedResults = 12;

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
