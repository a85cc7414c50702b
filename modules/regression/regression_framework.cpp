#include "modules/regression/regression_framework.h"

#include "datasheet/expression_exports.h"
#include "kit/dialog_support.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/glm_layout.h"
#include "records/host_interfaces.h"
#include "records/calib_layout.h"
#include "records/compreg_layout.h"
#include "records/logistic_layout.h"
#include "records/nonlin_layout.h"
#include "records/regsel_layout.h"
#include "records/ridge_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

} // namespace

void UseRegressionConventions()
{
    modframework::moduleContext().profile().dialogDigits = kDialogDigits;
}

int SaveResultsHelpContext(int procedure)
{
    static constexpr orvan::CodeHelpContext kContexts[] = {
        {records::glm::kGlmProcCode, ids::kGlmSaveResultsHelp},
        {records::calib::kCalibProcCode, ids::kCalibSaveResultsHelp},
        {records::compreg::kCompregCode, ids::kLinesSaveResultsHelp},
        {records::regsel::kRegselProcCode, ids::kRegselSaveResultsHelp},
        {records::nonlin::kNonlinProcCode, ids::kNonlinSaveResultsHelp},
        {records::ridge::kRidgeProcCode, ids::kRidgeSaveResultsHelp},
        {records::logistic::kLogisticProcCode, ids::kLogisticSaveResultsHelp},
    };
    return orvan::findHelpContext(kContexts, procedure);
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
