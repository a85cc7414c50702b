// The module's binding to the program: announced, so that the program offers the design
// commands, with the design resource module.

#include <string>

#include "modules/framework/binding.h"

namespace {

// No pane of the module has Commentator paragraphs yet.
std::string doeInterpretation(records::CProcDoc&, std::string&, int)
{
    return {};
}

} // namespace

ORVAN_MODULE_BINDING(Doe, "FENWIX", doeInterpretation);
