/*
 * Compares a loaded string's id with the two memory ids and notes a shortfall on either.
 */
#include "kit/memory_texts.h"

#include "platform/memory_shortfall.h"
#include "resources/common/analysis_ids.h"

namespace orvan {

void noteIfMemoryText(int stringId)
{
    namespace ids = resource_ids::analysis;
    if (stringId == ids::kInsufficientMemory || stringId == ids::kOutOfMemory)
        platform::noteMemoryShortfall();
}

} // namespace orvan
