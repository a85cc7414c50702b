// The module's binding to the program: announced, so that the program offers the design
// commands, with the design resource module and the design attributes' Commentator paragraphs.

#include <string>

#include "commentary/notarin.h"
#include "modules/design/design_interpret.h"
#include "modules/design/experiment_interpret.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_context.h"
#include "records/design_layout.h"
#include "records/entry_points.h"
#include "records/experiment_layout.h"

namespace {

namespace dl = records::design;

std::string doeInterpretation(records::CProcDoc& record, std::string&, int section)
{
    const int code = record.procCode;
    // The analyses of an experiment and of a mixture.
    if (code == records::experiment::kExperimentCode || code == records::experiment::kMixtureExperimentCode)
        return dumarel::DoeAnalysisInterpret(record, section);
    if (code != dl::kScreeningDesignCode && code != dl::kResponseSurfaceDesignCode && code != dl::kMixtureDesignCode)
        return {};
    return dumarel::DoeDesignInterpret(record, section);
}

void askCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

const bool doeStarted = [] {
    modframework::moduleContext().useCommentator(askCommentator);
    return true;
}();

} // namespace

ORVAN_MODULE_BINDING(Doe, "FENWIX", doeInterpretation);
