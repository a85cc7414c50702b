/*
 * Builds the text and graph panes that the life-data analyses have in common. On the text side,
 * LifeInputLines writes the lines naming the inputs, a LifeTableListing keeps each group's fixed
 * lines and produces row lines only when asked, and StoreLifeListing adds the closing paragraphs
 * and hands the listing to its pane. On the graph side, BeginLifeGraph opens a graph and
 * FinishLifeGraph hands it over, with the curves, ticks and legend added to the builder in
 * between. The analysis record found by slot supplies the error state, the variables and the graph
 * numbers.
 */
#include "modules/basic3/life_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "kit/graph_axes.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;

// Every life-data analysis with a group keeps its data, censoring and group here.
constexpr int kData = 0;
constexpr int kCensoring = 1;
constexpr int kGroup = 2;

// Row lines enter only as a count, since their text does not exist yet: a table with 2 heading
// lines, 5 row lines and 1 closing line counts 8.
std::size_t listedLines(const std::vector<LifeTableListing::Table>& tables)
{
    std::size_t lines = 0;
    for (const LifeTableListing::Table& t : tables)
        lines += t.above.size() + t.rowLines + t.below.size();
    return lines;
}

// Only the heading and closing lines can be measured here. The row lines are written later, so
// their greatest length has to come from the caller as the starting value.
std::size_t longestOf(const std::vector<LifeTableListing::Table>& tables, std::size_t longestRow)
{
    std::size_t longest = longestRow;
    for (const LifeTableListing::Table& t : tables)
        for (const auto* lines : {&t.above, &t.below})
            for (const std::string& line : *lines)
                longest = std::max(longest, line.size());
    return longest;
}

} // namespace

// The base class is initialised before tables_, so both helpers read the parameter while it is
// still filled; it is moved into the member only afterwards. The body then records where each
// table starts: tables of 8 and 5 lines give firsts_ the values 0, 8, 13.
LifeTableListing::LifeTableListing(std::string head, std::vector<Table> tables, std::size_t longestRow)
    : ListingText(std::move(head), listedLines(tables), longestOf(tables, longestRow)), tables_(std::move(tables))
{
    std::size_t first = 0;
    for (const Table& t : tables_) {
        firsts_.push_back(first);
        first += t.above.size() + t.rowLines + t.below.size();
    }
    // The extra entry is the total number of lines, so firsts_ is never empty and the last table
    // has an upper bound as well.
    firsts_.push_back(first);
}

void LifeTableListing::appendListed(std::size_t k, std::string& out) const
{
    const auto after = std::upper_bound(firsts_.begin(), firsts_.end(), k);
    const auto table = static_cast<std::size_t>(after - firsts_.begin()) - 1;
    const Table& t = tables_[table];
    std::size_t line = k - firsts_[table];
    if (line < t.above.size()) {
        out += t.above[line];
        return;
    }
    line -= t.above.size();
    if (line < t.rowLines) {
        appendRowLine(table, line, out);
        return;
    }
    out += t.below[line - t.rowLines];
}

// Returns 0 without storing anything when the record, the view or the listing is missing;
// otherwise the result is that of StorePaneLines.
int StoreLifeListing(records::PaneView* view, int slot, int item, std::shared_ptr<LifeTableListing> listing)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view || !listing)
        return 0;
    // The tail has to be added before the listing is moved into the pane, because the pointer is
    // given up there.
    if (record->errorMessageId == 0)
        listing->appendTail(mf::moduleContext().paragraphs(*record, item));
    return orvan::StorePaneLines(view, std::move(listing));
}

// Reads the first three entries of the variable table, which must exist. An input left empty gets
// no line, and groupCount is ignored when there is no group variable.
std::string LifeInputLines(const records::CProcDoc& record, int groupCount)
{
    const auto& entries = record.variableTable;
    std::string text = mf::LoadResString(ids::kLabelDataVariable) + entries[kData].expression + "\r\n";
    if (!entries[kCensoring].expression.empty())
        text += "Censoring: " + entries[kCensoring].expression + "\r\n";
    if (!entries[kGroup].expression.empty()) {
        text += "Groups: " + entries[kGroup].expression + "\r\n";
        text += "Number of groups = " + std::to_string(groupCount) + "\r\n";
    }
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + "\r\n";
    return text;
}

bool BeginLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record)
{
    const int number = mf::BeginGraphPane(record.keepScaling, std::max(record.rowsAtSetup, 0));
    // The number is stored even when it is 0, so the record also shows that no graph was started.
    // The item must be a graph item, as its distance from kFirstGraphItem is the index.
    record.graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return false;
    if (record.errorMessageId == 0)
        return true;
    // With an error the graph holds just this message and is finished here, so a caller that
    // receives false must neither draw nor call FinishLifeGraph.
    mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
    mf::FinishGraphPane(view, slot);
    return false;
}

void FinishLifeGraph(records::PaneView* view, int slot, int item, records::CProcDoc& record, std::uint32_t tools)
{
    // The tools are set before the graph is handed over; without a frame that step is skipped and
    // the graph is still finished.
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
    SendGraphParagraph(record, item);
}

void AddLifeCurves(orvan::PaneGraphBuilder& g, const std::vector<std::array<double, 4>>& band,
                   const std::vector<LifeCurve>& curves, const std::string& legendTitle,
                   const std::vector<std::string>& labels)
{
    constexpr int kBandStyle = 6;
    const std::array<std::int32_t, 2> construction{orvan::kConstructionRow, orvan::kConstructionRow};
    // Each segment becomes two separate horizontal lines, one at each limit, so neighbouring
    // segments are not joined by risers.
    for (const auto& [from, to, lower, upper] : band) {
        g.addPoints(std::array<double, 2>{from, to}, std::array<double, 2>{lower, lower}, construction, kBandStyle, 0);
        g.addPoints(std::array<double, 2>{from, to}, std::array<double, 2>{upper, upper}, construction, kBandStyle, 0);
    }
    for (std::size_t k = 0; k < curves.size(); ++k)
        g.addPoints(curves[k].x, curves[k].y, std::vector<std::int32_t>(curves[k].x.size(), orvan::kConstructionRow),
                    static_cast<int>(k) + 1, 0);
    // A single curve needs no legend. The styles here must follow the same k + 1 rule as the
    // curves above, or a label would stand beside the wrong line; a curve beyond the last label
    // gets no entry.
    if (curves.size() > 1) {
        std::vector<LegendEntry> entries;
        for (std::size_t k = 0; k < curves.size() && k < labels.size(); ++k)
            entries.push_back({labels[k], static_cast<int>(k) + 1});
        AddGroupLegend(g, legendTitle, entries, false, false);
    }
}

void TickBothAxes(orvan::PaneGraphBuilder& g)
{
    g.SetGridLineCounts();
    orvan::tickAxis(g, 1);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(1, 1, 1);
    g.AddGraphAxis(2, 1, 1);
}

// Texts are placed in fractions of the plot, but the line samples are series and need axis values,
// so both axis frames are used to convert the same position. Legpos holds the left edge, the
// title's height, the indent of the labels and the line spacing.
void AddGroupLegend(orvan::PaneGraphBuilder& g, const std::string& title, const std::vector<LegendEntry>& entries,
                    bool markers, bool logarithmicX)
{
    records::PaneGraphRecord& r = *g.record();
    r.legendFlag = 1;
    g.SetGraphTitleLine(title, 3);
    g.AddGraphText("{3}", orvan::kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // A place in fractions of the plot as a value of the axis (a power of ten on a logarithmic one).
    const auto along = [&](double fraction) {
        // With origin 1, span 2 and fraction 0.5 this gives 2, or 100 on a logarithmic axis.
        const double v = x.origin + x.span * fraction;
        return logarithmicX ? std::pow(10.0, v) : v;
    };
    const std::array<std::int32_t, 2> legendRows{orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries go downwards from the title: at a title height of 0.9 and a spacing of 0.05 the
        // second entry stands at 0.8.
        const double height = r.Legpos[1] - static_cast<double>(i + 1) * r.Legpos[3];
        g.SetGraphTitleLine(modframework::TrimBlanks(entries[i].label), kFirstLegendLine + static_cast<int>(i));
        const std::string entry{'{', static_cast<char>('A' + i), '}'};
        g.AddGraphText(entry, orvan::kLegendText, r.Legpos[0] + r.Legpos[2], height, 0.0);
        const double level = y.origin + y.span * height;
        g.addPoints(std::array<double, 2>{along(r.Legpos[0] - 0.03), along(r.Legpos[0] + 0.03)},
                    std::array<double, 2>{level, level}, legendRows, entries[i].style, 0);
        if (markers)
            g.addPoints(std::array<double, 1>{along(r.Legpos[0])}, std::array<double, 1>{level},
                        std::array<std::int32_t, 1>{orvan::kLegendSymbolRow}, 0, entries[i].style);
    }
}

} // namespace tervale
