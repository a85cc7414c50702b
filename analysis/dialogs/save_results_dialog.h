#pragma once

// Save Results Options: up to twelve results of an analysis, each with a check box that
// chooses it and the name of its target column. On OK the dialog decides the column of every
// chosen result, asks before it replaces existing columns, and prepares the columns: new ones
// appended, existing ones emptied and typed numeric. The caller then writes the values.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/string_helpers.h"
#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

inline constexpr int kMaxSavedResults = 12;

// The help context of a procedure's Save Results; 0 none.
ORVAN_EXPORT int saveResultsHelpContext(int code);

class ORVAN_EXPORT CSaveResultsDialog : public platform::Dialog {
public:
    CSaveResultsDialog();

    std::array<int, kMaxSavedResults> m_bSave{};  // check state of result i
    std::array<std::string, kMaxSavedResults> m_strLabel;   // set by the caller
    std::array<std::string, kMaxSavedResults> m_strTarget;  // target name; the caller sets the default
    // Out: the first column (from 1) of each chosen result.
    std::array<int, kMaxSavedResults> m_nTargetColumn{};
    // 0 for a result of one column, n for a result saved as n columns.
    std::array<int, kMaxSavedResults> m_nColumnCount{};
    int m_nItems = 1;     // results offered, 1 to 12
    int m_nProcCode = 0;  // selects the help context

    // Out: every column of each chosen result, in order. The columns of a result of several
    // columns are found one by one, so they need not stand side by side; only these columns
    // were prepared.
    std::array<std::vector<int>, kMaxSavedResults> m_targetColumns;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;

private:
    int offered() const;
};

}  // namespace orvan
