#include "modules/regression/regression_framework.h"

#include "datasheet/expression_exports.h"
#include "kit/dialog_support.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/glm_layout.h"
#include "records/host_interfaces.h"
#include "records/module_analyses_layout.h"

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
        {records::glm::kGlmProcCode, 40085},
        {records::module_analyses::kCalibrationCode, 40236},
        {records::module_analyses::kCompareLinesCode, 40284},
        {records::module_analyses::kModelSelectionCode, 40310},
        {records::module_analyses::kNonlinearCode, 40404},
        {records::module_analyses::kRidgeCode, 40463},
        {records::module_analyses::kLogisticCode, 40553},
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
