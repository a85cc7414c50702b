/*
 * Moves numbers between dialog fields and members, in the direction that dx.saving() tells. The
 * five-value dialog reads and writes its fields through ExchangeOptionalDouble, whose result says
 * whether there is a number to check.
 */
#include "modules/framework/value_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/common/framework_ids.h"

namespace ids = resource_ids::framework;

namespace modframework {

bool ExchangeOptionalDouble(platform::DataExchange& dx, int control, double& value, int shownDigits)
{
    if (!dx.saving()) {
        std::string text = records::isMissing(value) ? std::string() : FormatNumber(value, shownDigits);
        dx.text(control, text);
        return !records::isMissing(value);
    }
    std::string text;
    dx.text(control, text);
    // Spaces and tabs alone also count as blank. Testing this first keeps a blank field away from
    // the number exchange below.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        value = records::kMissing;
        return false;
    }
    ExchangeDoubleField(dx, control, value);
    return true;
}

CFiveValuesDlg::CFiveValuesDlg(int templateId, int helpContext, bool tailAreas)
    : HelpedDialog(templateId, helpContext), tailAreas_(tailAreas)
{
}

void CFiveValuesDlg::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The exchange must stand first in the condition, since it has to run for every field in
        // both directions.
        if (!ExchangeOptionalDouble(dx, kFields[k], values[k], 16) || !dx.saving() || !tailAreas_)
            continue;
        // Both bounds are accepted, and the negated form also refuses a NaN.
        if (!(values[k] >= 0.000001 && values[k] <= 0.999999))
            dx.fail(ids::kTailAreaRange);
    }
}

CRandomNumbersDialog::CRandomNumbersDialog(int helpContext, int limit)
    : HelpedDialog(ids::kRandomNumbersTemplate, helpContext), limit_(limit)
{
}

void CRandomNumbersDialog::doDataExchange(platform::DataExchange& dx)
{
    ExchangeIntField(dx, kFields[0], sampleSize);
    // A sample size of 0 passes.
    ValidateIntRange(dx, sampleSize, 0, limit_);
}

} // namespace modframework
