/*
 * Adapts the sheet's expression editor to the analysis modules by overriding its hooks for
 * caption, help context, empty-expression warning and decimal character, and runs it modally on a
 * caller's string.
 */
#include "modules/framework/transform_data_dialog.h"

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"
#include "resources/common/framework_ids.h"

namespace modframework {

CTransformDataDialog::CTransformDataDialog() : CExpressionDialog(moduleResources()) {}

bool CTransformDataDialog::onInitDialog()
{
    // Read once while the dialog initialises, so a caller must set keepCaption before doModal.
    if (keepCaption == 0)
        setCaption(LoadResString(resource_ids::framework::kGenerateDataCaption));
    return CExpressionDialog::onInitDialog();
}

void CTransformDataDialog::setApplicationHelp(int context)
{
    moduleContext().setHelpContext(context);
}

void CTransformDataDialog::showEmptyExpression()
{
    ShowWarningById(resource_ids::analysis::kExpressionEmpty);
}

char CTransformDataDialog::decimalCharacter() const
{
    return moduleContext().numericProfile().intl.decimal;
}

int OpenTransformDialog(std::string& buffer)
{
    CTransformDataDialog dialog;
    dialog.variables = gridell::columnNameList();
    dialog.expression = buffer;
    // The dialog edits its own copy of the text, so leaving here keeps the caller's buffer intact.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    buffer = dialog.expression;
    return 1;
}

} // namespace modframework
