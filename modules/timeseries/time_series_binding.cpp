// The module's binding to the program: announced, so that the program offers the time-series
// commands, with the time-series resource module.

#include <string>

#include "modules/framework/binding.h"

namespace {

// No pane of the module has Commentator paragraphs yet.
std::string timeInterpretation(records::CProcDoc&, std::string&, int)
{
    return {};
}

} // namespace

ORVAN_MODULE_BINDING(Time, "RASKEN", timeInterpretation);
