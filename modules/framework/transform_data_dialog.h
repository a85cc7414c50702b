#pragma once

// Transform Data of the analysis modules: the sheet's expression editor shown from the
// module's own resources, its caption "Generate Data" unless the caller keeps the template's.

#include <string>

#include "datasheet/expression_dialog.h"

namespace modframework {

class CTransformDataDialog : public gridell::CExpressionDialog {
public:
    CTransformDataDialog();

    int keepCaption = 0; // 0: the caption becomes "Generate Data"

protected:
    bool onInitDialog() override;
    void setApplicationHelp(int context) override;
    void showEmptyExpression() override;
    char decimalCharacter() const override;
};

// Opens Transform Data on the text of an input field, with the sheet's columns and no target.
// 1 with the accepted expression in buffer; 0 when cancelled, the buffer unchanged.
int OpenTransformDialog(std::string& buffer);

} // namespace modframework
