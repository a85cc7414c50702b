#include "modules/regression/regression_framework.h"

#include "datasheet/expression_exports.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

} // namespace

void UseRegressionConventions()
{
    modframework::moduleContext().profile().dialogDigits = kDialogDigits;
}

void CNonlinTransformDialog::onOK()
{
    platform::DialogItem* field = getDlgItem(ids::kExpressionField);
    const std::string text = field ? field->text() : std::string();
    if (modframework::IsBlankString(text)) {
        modframework::ShowWarningById(ids::kExpressionEmpty);
        return;
    }
    if (target >= 0 && gridell::CallTheParser(target, text) == 0)
        return;
    expression = text;
    modframework::moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

} // namespace briskel
