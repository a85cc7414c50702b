// The Piechart's chart: one slice per kept row, clockwise from the top in row order, with a
// legend, leader lines and one slice pulled out. The slice labels are keyed texts, so that a
// rebuild moves each slice's label instead of adding it again, and a label of a slice that no
// longer exists stays out of sight.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/charts/chart_geometry.h"
#include "analysis/charts/chart_values.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/graph_builder.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::charts;

constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kLegendBoxStyleOffset = 100;
constexpr double kLegendBox = 0.03;
constexpr std::uint32_t kPieTools = 1509376;
// Text anchored at its left end (right half of the pie) or at its right end (left half).
constexpr int kRightHalfAlignment = 3;
constexpr int kLeftHalfAlignment = 5;
constexpr std::int32_t kLeaderRow = -3;
constexpr int kNoText = 3;

} // namespace

std::string SliceText(int choice, double value, double total, bool allWhole, std::string_view label)
{
    if (choice == 0)
        return TrimBlanks(FormatFixed(value / total * 100.0, 16, 2)) + "%";
    if (choice == 1)
        return allWhole ? WholeOrNumberText(value, 16) : TrimBlanks(FormatNumber(value, 16));
    return TrimBlanks(label);
}

int PiechartChartPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 1;
    if (record->errorMessageId == 0) {
        const Results& results = record->results<Results>();
        if (results.count + 0.5 >= kMaxItems + 1) {
            BuildMessageGraph(view, slot, item, ids::kTooManyClasses);
            return 1;
        }
        // Slices of a zero total are 0 / 0.
        if (results.total == 0.0) {
            BuildMessageGraph(view, slot, item, chart_ids::kValuesAddUpToZero);
            return 1;
        }
    }
    return BuildGraphPane(view, slot, item, kPieTools, [&](AnalysisRecord& rec) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building() || !g.record())
            return;
        // Labels kept from the previous build go out of sight until placed again below.
        g.ResetGraphItemPositions();
        const ChartRecordValues t = ReadChartValues(rec, false);
        const auto n = static_cast<int>(t.values.size());
        const auto& w = rec.optionBlock1;
        const int legend = w[kWordLegend];
        const bool leaders = w[kWordLeaders] != 0;
        const int labels = w[kWordLabels];
        const int size = w[kWordSize];
        const int exploded = w[kWordExploded];
        g.record()->legendFlag = 1;
        g.SetAxisScale(1, 0.0, 1.0, 'N');
        g.SetAxisScale(2, 0.0, 1.0, 'N');

        AnalysisContext& context = programContext();
        g.SetGraphTitleLine(rec.variableTable[kEntryValues].expression, 1);
        g.graphTitle = context.loadString(ids::kTabulationPiechartTitle);
        g.AddGraphTitles();

        const bool allWhole =
            std::all_of(t.values.begin(), t.values.end(), [](double v) { return v == std::trunc(v); });
        auto textOf = [&](int choice, int k) {
            return SliceText(choice, t.values[static_cast<std::size_t>(k)], t.total, allWhole,
                             t.label(static_cast<std::size_t>(k)));
        };
        const records::PaneGraphRecord& r = *g.record();
        // A legend switched off takes the legend texts kept from the build before with it.
        if (legend == kNoText)
            g.DropReloadedTexts(kLegendText);
        if (legend != kNoText) {
            g.legendTitle = "{1}";
            g.AddGraphText("{1}", kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
            for (int k = 0; k < kLegendEntries; ++k) {
                if (k < n)
                    g.SetGraphTitleLine(textOf(legend, k), kFirstLegendLine + k);
                const std::string entry{'{', static_cast<char>('A' + k), '}'};
                g.AddGraphText(entry, kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (k + 1) * r.Legpos[3], 0.0);
            }
        }

        const std::vector<PieSlice> slices = ComputePieSlices(t.values, size, exploded);
        for (int k = 0; k < n; ++k) {
            const PieSlice& s = slices[static_cast<std::size_t>(k)];
            const records::RectangleEntry slice{s.from, s.to, static_cast<double>(size), s.pull};
            g.addRegions(-std::min(k + 1, kMaxItems), std::span(&slice, 1));
        }
        if (legend != kNoText)
            for (int j = 0; j < n; ++j) {
                const double y = r.Legpos[1] - (j + 1) * r.Legpos[3];
                const records::RectangleEntry box{r.Legpos[0] - kLegendBox, y - kLegendBox, r.Legpos[0] + kLegendBox,
                                                  y + kLegendBox};
                g.addRegions(kLegendBoxStyleOffset + std::min(j + 1, kMaxItems), std::span(&box, 1));
            }
        g.valuesPerPoint = 3;

        for (int k = 0; leaders && k < n; ++k) {
            const PieSlice& s = slices[static_cast<std::size_t>(k)];
            const std::int32_t marks[3] = {kLeaderRow, kLeaderRow, kLeaderRow};
            g.addPoints(s.leaderX, s.leaderY, marks, 1, 0);
        }

        const auto kind = static_cast<std::size_t>(kAddedTextKind - 1);
        for (int k = 0; labels != kNoText && k < n; ++k) {
            const PieSlice& s = slices[static_cast<std::size_t>(k)];
            g.StoreGraphItemText(textOf(labels, k), k, s.labelX, s.labelY, 0.0, r.TXSize[kind], r.TXColor[kind],
                                 r.TXFont[kind], 0, s.leftHalf ? kLeftHalfAlignment : kRightHalfAlignment, 1, 1);
        }
    });
}

} // namespace orvan
