#include "analysis/framework/framework_state.h"

#include "analysis/framework/analysis_record.h"
#include "records/entry_points.h"

namespace orvan {

FrameworkState::FrameworkState()
{
    interpretBuffer.reserve(records::kTextBufferSize);
}

FrameworkState& framework()
{
    static FrameworkState state;
    return state;
}

}  // namespace orvan
