#include "modules/basic2/duvale_module.h"

#include "commentary/notarin.h"
#include "records/entry_points.h"

namespace duvale {

std::string Base2Interpret(records::CProcDoc& /*record*/, std::string& /*scratch*/, int /*section*/)
{
    // None of the module's procedures writes paragraphs yet.
    return {};
}

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

} // namespace duvale
