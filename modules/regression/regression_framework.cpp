#include "modules/regression/regression_framework.h"

#include "datasheet/expression_exports.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"

namespace briskel {
namespace {

constexpr int kExpressionField = 315;
constexpr int kEmptyExpression = 1035;

} // namespace

void ExchangeDoubleField(platform::DataExchange& context, int control, double& value)
{
    context.number(control, value, kDialogDigits);
}

void ExchangeUIntField(platform::DataExchange& context, int control, unsigned& value)
{
    context.integer(control, value);
}

void SetGraphLabel(std::string_view text, int label, double x, double y, double z, int style1, int style2, int style3,
                   int style4, int style5, int movePosition, int replaceText)
{
    // A label moved with no new text keeps its own text.
    const int textFlag = replaceText != 0 && !text.empty() ? 1 : 0;
    modframework::graphBuilder().StoreGraphItemText(text, label, x, y, z, style1, style2, style3, style4, style5,
                                                    movePosition != 0 ? 1 : 0, textFlag);
}

void ResetLabelPositions()
{
    modframework::graphBuilder().ResetGraphItemPositions();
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
    if (records::HostApplication* application = modframework::moduleState().application)
        application->setHelpContext(0);
    endDialog(platform::kIdOk);
}

} // namespace briskel
