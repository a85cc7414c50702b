// The regression module's movable graph labels: added once, moved or retexted in place, never
// made from an empty text, and sent back unplaced together.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/module_state.h"
#include "modules/regression/regression_framework.h"
#include "records/casebook_record.h"
#include "records/pane_graph_record.h"

namespace briskel {
namespace {

namespace mf = modframework;

// Opens a fresh graph pane for each test, with the module state pointing at the fixture's own
// record and casebook, so labels from one test can't reach the next.
class GraphLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleState().resourceModuleName = "PELNOR";
        mf::moduleState().casebook = &casebook;
        mf::SetCurrentGraphRecord(&record);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(mf::BeginGraphPane(0, 0), 0);
    }
    void TearDown() override
    {
        mf::FinishGraphPane(nullptr, 0);
        lumira::KillGraph(record.graphNumber);
        // The module state outlives the fixture, so both pointers are cleared before the members
        // they point to are destroyed.
        mf::SetCurrentGraphRecord(nullptr);
        mf::moduleState().casebook = nullptr;
        mf::moduleState().resourceModuleName.clear();
    }

    // The labels of the graph being built: kind, text and place.
    struct Label {
        int kind;
        std::string text;
        double x, y;
        int refPosition;
    };
    // Returns a snapshot, so a test must call it again after each change to see the new state.
    static std::vector<Label> labels()
    {
        const auto& builder = mf::graphBuilder();
        std::vector<Label> found;
        std::size_t at = 0;
        for (const auto& element : builder.elements()) {
            if (element.kind < 0)
                found.push_back({element.kind, builder.texts()[at], orvan::fromFixedPoint(builder.coordinates()[at].x),
                                 orvan::fromFixedPoint(builder.coordinates()[at].y), element.refPosition});
            // Texts and coordinates are indexed by line, not by element, so elements that aren't
            // labels must advance the index too: after a two-line title, a label's entry is at 2.
            at += static_cast<std::size_t>(element.lineCount);
        }
        return found;
    }

    records::PaneGraphRecord record;
    records::COrvanDoc casebook;
};

TEST_F(GraphLabels, OneLabelPerNumberMovedOrRetextedInPlace)
{
    SetGraphLabel("", 0, 0.1, 0.2, 0, 8, 0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(labels().empty()) << "an empty text makes no label";
    // A new label takes its text and place even with both flags clear.
    SetGraphLabel("mean", 0, 0.1, 0.2, 0, 8, 0, 0, 0, 1, 0, 0);
    SetGraphLabel("other", 0, 0.5, 0.6, 0, 8, 0, 0, 0, 3, 0, 0);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].kind, -1);
    EXPECT_EQ(labels()[0].text, "mean") << "both flags clear change nothing";
    EXPECT_NEAR(labels()[0].x, 0.1, 1e-5);

    // The last two arguments are the move and retext flags; a move also replaces the reference
    // position, here 1 with 3.
    SetGraphLabel("", 0, 0.5, 0.6, 0, 8, 0, 0, 0, 3, 1, 1);
    EXPECT_EQ(labels()[0].text, "mean") << "an empty text keeps the label's";
    EXPECT_NEAR(labels()[0].x, 0.5, 1e-5);
    EXPECT_EQ(labels()[0].refPosition, 3);
    // Only the retext flag is set, so y stays 0.6 despite the 0.9 passed.
    SetGraphLabel("median", 0, 0.9, 0.9, 0, 8, 0, 0, 0, 4, 0, 1);
    EXPECT_EQ(labels()[0].text, "median");
    EXPECT_NEAR(labels()[0].y, 0.6, 1e-5);

    // Label number n is stored as kind -(n + 1), so 1 gives -2.
    SetGraphLabel("second", 1, 0.3, 0.3, 0, 8, 0, 0, 0, 1, 1, 1);
    ResetLabelPositions();
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_EQ(labels()[1].kind, -2);
    for (const Label& label : labels()) {
        EXPECT_DOUBLE_EQ(label.x, -5.0);
        EXPECT_DOUBLE_EQ(label.y, -5.0);
    }
}

} // namespace
} // namespace briskel
