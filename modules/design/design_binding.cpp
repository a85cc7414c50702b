// The module's binding to the program: announced, so that the program offers the design
// commands, with the design resource module and the module's analyses, whose descriptors name
// their Commentator paragraphs.

#include <string>

#include "commentary/notarin.h"
#include "modules/design/design_analyses.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_context.h"
#include "records/design_layout.h"
#include "records/entry_points.h"
#include "records/experiment_layout.h"

namespace {

void askCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

const bool doeStarted = [] {
    modframework::moduleContext().useCommentator(askCommentator);
    return true;
}();

} // namespace

ORVAN_MODULE_BINDING(Doe, "FENWIX", dumarel::kDoeAnalyses);
