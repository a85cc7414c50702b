// What the tests of the analysis of an experiment share: a record and a window frame standing in
// for the program's, the names of the experiment record, and a fixture that files the record in
// a slot of the design module and builds its graphs on one pane.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "datasheet/experiment_file.h"
#include "graphics/lumira.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_graph_pane.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/experiment_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "tests/support/recording_frame.h"

namespace dumarel::test {

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

using Frame = orvan::test::RecordingFrame;

// A name field of the experiment record: the name, the rest zeros.
template <std::size_t N> inline void setName(std::array<char, N>& field, const std::string& name)
{
    field.fill('\0');
    std::copy(name.begin(), name.end(), field.begin());
}

// The record filed in the slot of the design module, its graphs built on one pane, and the sheet's
// experiment record emptied for the test (and given back after it).
class ExperimentPaneTest : public ::testing::Test {
protected:
    explicit ExperimentPaneTest(int slot) : slot_(slot) {}

    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        modframework::moduleContext().useResourceModule("FENWIX");
        modframework::moduleContext().setCasebook(&casebook);
        modframework::fileRecord(slot_, &record, &frame);
        record.slot = slot_;
        modframework::SetCurrentGraphRecord(&pane);
        records::ExperimentRecord& x = *gridell::GetExperiment();
        saved = x;
        x = records::ExperimentRecord{};
    }
    void TearDown() override
    {
        lumira::KillGraph(pane.graphNumber);
        *gridell::GetExperiment() = saved;
        modframework::SetCurrentGraphRecord(nullptr);
        modframework::fileRecord(slot_, nullptr, nullptr);
        modframework::moduleContext().setCasebook(nullptr);
        modframework::moduleContext().useResourceModule({});
    }
    const records::GraphRecord& graph() const
    {
        const lumira::Graph* g = lumira::GetGraphPointer(pane.graphNumber);
        EXPECT_NE(g, nullptr);
        static const records::GraphRecord empty;
        return g ? g->record : empty;
    }

    Record record;
    Frame frame;
    records::PaneGraphRecord pane;
    records::COrvanDoc casebook;
    records::ExperimentRecord saved;

private:
    int slot_;
};

} // namespace dumarel::test
