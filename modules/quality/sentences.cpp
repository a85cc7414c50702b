/*
 * Turns message ids and numbers into paragraph text: sentences are loaded by id, optionally filled
 * with values, then joined under one indent and closed with the caller's ending.
 */
#include "modules/quality/sentences.h"

#include <cmath>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"

namespace quental {

bool Present(double value)
{
    return !records::isMissing(value) && std::isfinite(value);
}

std::string SentenceNumber(double value)
{
    return modframework::FormatNumber(value, 16);
}

std::string Say(int id)
{
    return modframework::LoadResString(id);
}

std::string Say(int id, std::initializer_list<platform::MessageArg> values)
{
    return platform::formatMessage(modframework::LoadResString(id), values);
}

std::string Paragraph(const std::vector<std::string>& sentences, std::string_view end)
{
    std::string text = "   ";
    // The separator goes before a sentence, never after the last, so an empty list gives just
    // indent and ending.
    for (std::size_t k = 0; k < sentences.size(); ++k)
        text += (k == 0 ? "" : "  ") + sentences[k];
    return text + std::string(end);
}

int OptionWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

} // namespace quental
