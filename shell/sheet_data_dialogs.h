#pragma once

// The data-sheet window's dialogs: Transform Data, Modify Column, Sort and Recode.

#include <array>
#include <string>
#include <vector>

#include "datasheet/expression_dialog.h"
#include "datasheet/recode_column.h"
#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

// Transform Data of the main program: with a target column OK evaluates the expression into
// it; without one (-1) OK only checks it.
class ORVAN_EXPORT CTransformDataDialog : public gridell::CExpressionDialog {
public:
    CTransformDataDialog();

protected:
    bool onInitDialog() override;
    void setApplicationHelp(int context) override;
    void showEmptyExpression() override;
    char decimalCharacter() const override;
};

// Modify Column: the name, comment, type, display width, decimals and formula of one column.
// OK refuses a name against the naming rules or another column's, a change between two date
// or time kinds, and a type the older data file format cannot keep.
class ORVAN_EXPORT CModifyColumnDialog : public platform::Dialog {
public:
    CModifyColumnDialog();

    std::string m_strComment;
    int m_nDecimals = 0;
    std::string m_strName;
    int m_nType = -1;
    int m_nOldType = -1;    // the type the column had when the dialog opened
    int m_nColumnIndex = 0; // from 0; the duplicate check skips it
    int m_nColumn = 0;      // from 1; its default name is Col_ and this number
    char m_cType = 'N';     // result: 'F' for fixed decimals
    std::string m_strFormula;
    int m_nWidth = 0;
    std::string m_strPadded; // result: the name blank-padded to 32 characters
    int m_bOldFormat = 0;

    // 0 the name breaks the naming rules, 1 another column has it, 2 acceptable.
    virtual int ValidateName(std::string name, int skippedIndex);
    // The text blank-padded (or cut) to 32 characters.
    virtual void PadName(std::string& name);

    // The type index of a format letter: a digit 8 (fixed decimals), any unknown letter 0.
    static int typeOfLetter(char letter);

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableForType(int type);
};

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
    void onOK() override;
};

// The views's Sort and Recode commands: the dialog, then the change; true when the sheet changed.
ORVAN_EXPORT bool runSortCommand();
ORVAN_EXPORT bool runRecodeCommand();

} // namespace orvan
