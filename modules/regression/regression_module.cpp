// briskel: the regression module's shell. Its three module-wide exports come from the
// framework's binding, its strings and dialogs from the resource module PELNOR.

#include <string>

#include "modules/framework/binding.h"
#include "records/analysis_record.h"

namespace briskel {
namespace {

// No regression procedure has paragraphs yet, so every code gets an empty text.
std::string regressionInterpretation(records::CProcDoc& /*record*/, std::string& /*scratch*/, int /*section*/)
{
    return {};
}

} // namespace
} // namespace briskel

ORVAN_MODULE_BINDING(Model, "PELNOR", briskel::regressionInterpretation);
