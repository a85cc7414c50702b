#pragma once

// Transform Data: an expression in the data sheet's formula language built from the sheet's
// columns, the language's function templates and a keypad, checked by the sheet's parser on OK
// or, with a target column, evaluated into that column. The main program and the analysis
// modules each show it from their own resource module; what differs between them (the help
// context holder, the message boxes, the decimal character) comes from the subclass.

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "records/export.h"

namespace gridell {

class ORVAN_EXPORT CExpressionDialog : public platform::Dialog {
public:
    explicit CExpressionDialog(const platform::ResourceModule& module);

    std::string expression;
    std::vector<std::string> variables;
    int target = -1; // the sheet column (from 1) OK fills; -1 only checks the expression

protected:
    // The expression, the column list, the function templates and the decimal key.
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onCommand(int id, platform::Notification code) override;

    // The application's help context while the dialog is open (0 when it closes).
    virtual void setApplicationHelp(int context) = 0;
    // Message 1035: the expression is empty.
    virtual void showEmptyExpression() = 0;
    virtual char decimalCharacter() const = 0;

private:
    void insertText(const std::string& text);
};

// The names of the sheet's columns as GetNames gives them (blank-padded), in sheet order.
ORVAN_EXPORT std::vector<std::string> columnNameList();

} // namespace gridell
