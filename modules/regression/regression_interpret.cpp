// The regression module's bridge to the Commentator: its panes ask for their paragraphs and
// send their graphs' paragraphs to its window. The paragraphs themselves are each analysis' own
// (glm_interpret.cpp, lines_interpret.cpp, nonlin_interpret.cpp, ridge_interpret.cpp,
// logistic_interpret.cpp, calib_interpret.cpp, regsel_interpret.cpp), their shared sentences in
// regression_sentences.h.

#include "modules/regression/regression_interpret.h"

#include <string>

#include "commentary/notarin.h"
#include "modules/framework/module_context.h"
#include "records/entry_points.h"

namespace briskel {

namespace mf = modframework;

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

void SendToCommentator(records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return;
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

std::string WithInterpretation(records::CProcDoc& record, int item, std::string text)
{
    if (record.errorMessageId != 0)
        return text;
    text += mf::moduleContext().paragraphs(record, item);
    return text;
}

} // namespace briskel
