#pragma once

#include <gtest/gtest.h>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "platform/plugin_library.h"
#include "records/casebook_record.h"

namespace orvan::test {

// A Casebook of its own per test; every record and module the test leaves behind is closed.
class FrameworkTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int slot = 0; slot < records::kAnalysisSlotCount; ++slot)
            closeAnalysisRecord(slot);
        auto& state = framework();
        state.analysisClosed = nullptr;
        state.customProcedureCount = 0;
        platform::releaseDeferredLibraries();
    }

    records::COrvanDoc casebook;
};

}  // namespace orvan::test
