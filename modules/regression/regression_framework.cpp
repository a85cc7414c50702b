#include "modules/regression/regression_framework.h"

#include "datasheet/expression_exports.h"
#include "kit/dialog_support.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"

namespace briskel {
namespace {

constexpr int kExpressionField = 315;
constexpr int kEmptyExpression = 1035;

} // namespace

void UseRegressionConventions()
{
    modframework::moduleContext().profile().dialogDigits = kDialogDigits;
}

int SaveResultsHelpContext(int procedure)
{
    static constexpr orvan::CodeHelpContext kContexts[] = {
        {2714, 40085}, {2730, 40236}, {2746, 40284}, {2762, 40310}, {2778, 40404}, {2794, 40463}, {2810, 40553},
    };
    return orvan::findHelpContext(kContexts, procedure);
}

void CNonlinTransformDialog::onOK()
{
    platform::DialogItem* field = getDlgItem(kExpressionField);
    const std::string text = field ? field->text() : std::string();
    if (modframework::IsBlankString(text)) {
        modframework::ShowWarningById(kEmptyExpression);
        return;
    }
    if (target >= 0 && gridell::CallTheParser(target, text) == 0)
        return;
    expression = text;
    modframework::moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

} // namespace briskel
