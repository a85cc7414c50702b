#pragma once

// Transform Data of the analysis modules: an expression built from the data sheet's columns,
// the formula language's function templates and a keypad, checked by the sheet's parser on OK
// (or, with a target column, evaluated into that column).

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace modframework {

class CTransformDataDialog : public platform::Dialog {
public:
    CTransformDataDialog();

    std::string expression;
    int keepCaption = 0; // 0: the caption becomes "Generate Data"
    std::vector<std::string> variables;
    int target = -1; // the sheet column (from 1) OK fills; -1 only checks the expression

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void insertText(const std::string& text);
};

// Opens Transform Data on the text of an input field, with the sheet's columns and no target.
// 1 with the accepted expression in buffer; 0 when cancelled, the buffer unchanged.
int OpenTransformDialog(std::string& buffer);

} // namespace modframework
