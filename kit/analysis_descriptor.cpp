/*
 * Resets a record's options to the defaults its analysis declares.
 */
#include "kit/analysis_descriptor.h"

#include "records/analysis_record.h"

namespace orvan {

void setOptionDefaults(const AnalysisDescriptor& analysis, records::CProcDoc& record)
{
    // The last word is inclusive: 4 clears words 0 to 4, -1 clears none. Clearing later would wipe
    // the defaults.
    for (int word = 0; word <= analysis.lastOptionWord && word < records::kOptionBlock1Size; ++word)
        record.optionBlock1[static_cast<std::size_t>(word)] = 0;
    for (const OptionWordDefault& entry : analysis.wordDefaults)
        record.optionBlock1[static_cast<std::size_t>(entry.word)] = entry.value;
    for (const OptionValueDefault& entry : analysis.valueDefaults)
        record.setOptionValue(entry.index, entry.value);
}

} // namespace orvan
