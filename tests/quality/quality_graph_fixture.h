#pragma once

// The quality module's graph panes built in place, as the engine holds them: the engine started
// with its first defaults, the module's resources and a Casebook, and the test's record filed in
// slot 0. A test kills the graphs of its panes before the fixture's tear-down.

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/lumira.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_graph_pane.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"

namespace quental::test {

// A record with no views to tell of a change.
class QuietRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class QualityGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        modframework::moduleContext().useResourceModule("SOVRIN");
        modframework::moduleContext().setCasebook(&casebook);
        modframework::fileRecord(0, &record, nullptr);
    }
    void TearDown() override
    {
        modframework::SetCurrentGraphRecord(nullptr);
        modframework::fileRecord(0, nullptr, nullptr);
        modframework::moduleContext().setCasebook(nullptr);
        modframework::moduleContext().useResourceModule({});
    }

    QuietRecord record;
    records::COrvanDoc casebook;
};

} // namespace quental::test
