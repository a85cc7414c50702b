#pragma once

// The data-sheet window's Sort and Recode dialogs.

#include <array>
#include <string>
#include <vector>

#include "datasheet/recode_column.h"
#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

// Sort: the primary and an optional secondary column among the columns first to last, the
// order and the scope.
class ORVAN_EXPORT CSortDataDialog : public platform::Dialog {
public:
    CSortDataDialog();

    std::string m_strPrimary;
    int m_nOrder = -1;   // 0 ascending, 1 descending
    int m_nScope = 0;    // in: 1 when the sheet has a selection; out: 0 whole sheet, 1 the block
    int m_nPrimary = -1; // list positions
    int m_nSecondary = -1;
    int m_nFirst = 0; // the columns offered, from 0
    int m_nLast = -1;
    std::vector<std::string> m_names;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// Recode: up to seven ranges with their new values, which range ends count, and what becomes
// of values no range holds.
class ORVAN_EXPORT CRecodeDataDialog : public platform::Dialog {
public:
    CRecodeDataDialog();

    int m_nExtend = 1;
    int m_nUnmatched = 0; // 0 keep, 1 missing or empty
    int m_nClosure = 0;   // 0 both ends, 1 the low only, 2 the high only, 3 neither
    int m_nNumeric = 1;
    std::array<std::string, gridell::kRecodeRules> m_strFrom, m_strTo, m_strNew;
    std::array<double, gridell::kRecodeRules> m_from{}, m_to{}, m_new{};

    // The rules as the recode takes them.
    gridell::RecodeRules rules() const;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

// The views's Sort and Recode commands: the dialog, then the change; true when the sheet changed.
ORVAN_EXPORT bool runSortCommand();
ORVAN_EXPORT bool runRecodeCommand();

} // namespace orvan
