#pragma once

// What the panes of the module's life-data analyses share: the lines naming the inputs, the
// frame of a graph pane, its axes, and the legend of several groups.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/listing_text.h"

namespace orvan {
class PaneGraphBuilder;
}
namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

inline constexpr int kFirstLegendLine = 10; // title lines 10, 11, ... hold the labels

struct LegendEntry {
    std::string label;
    int style; // line and marker style
};

// "Data variable: ", censoring, groups and their number, and the selection, a line each.
std::string LifeInputLines(const records::CProcDoc& record, int groupCount);

// Starts the item's graph; false when there is none, or when the data error's message took its
// place (the graph is then finished).
bool BeginLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record);
// The graph tools of the item, the graph handed over and its paragraph sent to the Commentator.
// The graph tools a plot of these analyses offers, unless it says otherwise.
inline constexpr std::uint32_t kLifePlotTools = 47872;
void FinishLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record,
                     std::uint32_t tools = kLifePlotTools);
// Grid lines, the ticks of both axes, the titles and both axes.
void TickBothAxes(orvan::PaneGraphBuilder& g);

// The legend of a graph of several groups: the group column's name as its title and, per
// group, its label beside a line sample in the group's style (and a marker).
// The life tables' series: the band's segments (from, to, lower, upper) in style 6, each
// group's curve in its own style, and with several groups the legend of their labels.
struct LifeCurve {
    std::vector<double> x;
    std::vector<double> y;
};
void AddLifeCurves(orvan::PaneGraphBuilder& g, const std::vector<std::array<double, 4>>& band,
                   const std::vector<LifeCurve>& curves, const std::string& legendTitle,
                   const std::vector<std::string>& labels);

void AddGroupLegend(orvan::PaneGraphBuilder& g, const std::string& title, const std::vector<LegendEntry>& entries,
                    bool markers, bool logarithmicX);

// A life table pane's text as it is shown: the head, then each group's table (its heading lines,
// the lines of its rows, written when asked for, and its closing lines), then the tail.
class LifeTableListing : public orvan::ListingText {
public:
    struct Table {
        std::vector<std::string> above;
        std::size_t rowLines = 0;
        std::vector<std::string> below;
    };
    // longestRow: the longest a row's line may be.
    LifeTableListing(std::string head, std::vector<Table> tables, std::size_t longestRow);

protected:
    // Line `line` (from 0) of the rows of table `table`, without its line end.
    virtual void appendRowLine(std::size_t table, std::size_t line, std::string& out) const = 0;

private:
    void appendListed(std::size_t k, std::string& out) const final;

    std::vector<Table> tables_;
    std::vector<std::size_t> firsts_; // each table's first line in the listing, and the end
};

// Stores the listing in the pane, the Commentator's paragraphs of the item after it unless the
// analysis is in error.
int StoreLifeListing(records::PaneView* view, int slot, int item, std::shared_ptr<LifeTableListing> listing);

} // namespace tervale
