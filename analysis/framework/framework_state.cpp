#include "analysis/framework/framework_state.h"

#include "analysis/framework/analysis_record.h"
#include "records/entry_points.h"

namespace orvan {

FrameworkState::FrameworkState()
{
    interpretBuffer.reserve(records::kTextBufferSize);
}

FrameworkState::~FrameworkState()
{
    // Records still open at exit are not torn down: the graphics engine and the interpretive
    // text they would call may already be gone. The program closes its analyses before it ends.
    for (auto& record : analysisRecords)
        (void)record.release();
}

FrameworkState& framework()
{
    static FrameworkState state;
    return state;
}

}  // namespace orvan
