// Tabulation's piechart: one slice per class in proportion to its count, with an optional
// legend, slice labels, leader lines from the rim to the labels and one slice pulled out.
// Slices go to the engine as region records (start fraction, end fraction, size, pull);
// fractions run clockwise from the top of the pie.

#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/builtin/graph_pane.h"
#include "analysis/builtin/plot_arrays.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/warnings.h"
#include "kit/graph_builder.h"
#include "kit/number_text.h"
#include "kit/string_helpers.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::tabulation;

constexpr int kLegendEntries = 20;
constexpr int kFirstLegendLine = 10;
constexpr int kLegendBoxStyleOffset = 100;
constexpr double kLegendBox = 0.03;
constexpr std::uint32_t kPieTools = 0x170800;
constexpr int kRightReference = 3;
constexpr int kLeftReference = 5;
constexpr std::int32_t kLeaderRow = -3;

// Percentages, counts or class labels, as the legend and the slice labels write them.
std::string classText(int choice, int count, double whole, std::string_view label)
{
    // Count 3 of 8 gives "37.50%"; a whole of zero gives "0.00%" instead of a division by zero.
    // The blanks that fill the 16-character field are trimmed off before the sign is added.
    if (choice == 0)
        return TrimBlanks(FormatFixed(whole > 0.0 ? count / whole * 100.0 : 0.0, 16, 2)) + "%";
    if (choice == 1)
        return std::to_string(count);
    return TrimBlanks(label);
}

// (x, y) of a point at that radius along the angle, from the pie's centre.
void polarPoint(double radius, double angle, double& x, double& y)
{
    // PolarToXY works in place: after the call `radius` holds the x offset and `angle` the y
    // offset. Both are passed by value here, so the caller's radius and angle stay usable.
    PolarToXY(radius, angle);
    x = 0.5 + radius;
    y = 0.5 + angle;
}

} // namespace

// The engine gets the slices as fractions, while leader lines and slice labels are worked out here
// as points. Both start from the same from/to fractions and the same size, so a change to the
// pie's geometry has to be made on both sides or the labels drift away from their slices.
int TabulationPiechartPane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (record && record->errorMessageId == 0 && ReadTabulationClasses(*record).classes > kMaxChartClasses) {
        BuildMessageGraph(view, slot, item, ids::kTooManyClasses);
        return 1;
    }
    return BuildGraphPane(view, slot, item, kPieTools, [&](AnalysisRecord& rec) {
        PaneGraphBuilder& g = programContext().graphBuilder();
        if (!g.building() || !g.record())
            return;
        // Labels of the previous build go out of sight until placed again below.
        g.ResetGraphItemPositions();
        const TabulationRecordClasses t = ReadTabulationClasses(rec);
        const int k = t.classes;
        const auto& words = rec.optionBlock1;
        const int legend = words[kWordPieLegend];
        const bool leaders = words[kWordPieLeaders] == 1;
        const int labels = words[kWordPieLabels];
        const double size = words[kWordPieSize];
        const int exploded = words[kWordPieExploded];
        // The legend's percentages divide by this rounded N, those on the slices by the sum of the
        // counts.
        const double n = std::floor(t.total + 0.5);
        // Lengths in plot units, all in proportion to the size option: size 60 gives a radius of
        // 0.3, a leader step of 0.042 and a pull of 0.12.
        const double radius = size * 0.005;
        const double step = size * 0.0007000000000000001;
        const double pull = size * 0.002;
        g.record()->legendFlag = 1;

        // Both axes run from 0 to 1, so the pie's centre is (0.5, 0.5), as polarPoint assumes.
        g.SetAxisScale(1, 0.0, 1.0, 'N');
        g.SetAxisScale(2, 0.0, 1.0, 'N');
        AnalysisContext& context = programContext();
        g.SetGraphTitleLine(rec.columnTable[0].expression, 1);
        g.graphTitle = context.loadString(ids::kTabulationPiechartTitle);
        g.AddGraphTitles();

        const records::PaneGraphRecord& r = *g.record();
        // Choice 3 means no legend: title, entries and, further down, the colour boxes are all
        // left out.
        if (legend != 3) {
            g.legendTitle = "{1}";
            g.AddGraphText("{1}", kLegendText, r.Legpos[0], r.Legpos[1], 0.0);
            for (int i = 0; i < kLegendEntries; ++i) {
                // The counts end at class K, but the entry texts are placed for the full legend
                // length, so the test guards only the lookup.
                if (i < k)
                    g.SetGraphTitleLine(classText(legend, t.counts[static_cast<std::size_t>(i)], n, t.label(i)),
                                        kFirstLegendLine + i);
                const std::string entry{'{', static_cast<char>('A' + i), '}'};
                g.AddGraphText(entry, kLegendText, r.Legpos[0] + r.Legpos[2], r.Legpos[1] - (i + 1) * r.Legpos[3], 0.0);
            }
        }

        // The fractions are the builder's own, so the labels can still be placed whatever
        // happens to the engine's blocks.
        double sum = 0.0;
        for (int j = 0; j < k; ++j)
            sum += t.counts[static_cast<std::size_t>(j)];
        std::vector<double> from(static_cast<std::size_t>(k));
        std::vector<double> to(static_cast<std::size_t>(k));
        double running = 0.0;
        // Counts 2, 3 and 5 give 0-0.2, 0.2-0.5 and 0.5-1. Each end is computed from the same
        // running sum as the next start, so neighbouring slices meet exactly and the last one ends
        // at 1. A zero sum leaves all fractions at 0.
        for (int j = 0; j < k; ++j) {
            from[static_cast<std::size_t>(j)] = sum > 0.0 ? running / sum : 0.0;
            running += t.counts[static_cast<std::size_t>(j)];
            to[static_cast<std::size_t>(j)] = sum > 0.0 ? running / sum : 0.0;
        }
        // Angle of the slice's middle, counter-clockwise from the x axis. The middle fraction is
        // (from + to) / 2 and a full turn is 2 pi, which leaves pi * (from + to) to subtract from
        // the top. A slice from 0 to 0.5 gives 0 and points right.
        auto middle = [&](int j) {
            return std::numbers::pi / 2 -
                   std::numbers::pi * (from[static_cast<std::size_t>(j)] + to[static_cast<std::size_t>(j)]);
        };
        // The middle lies in the right half while (from + to) / 2 is at most 0.5. A single class,
        // 0 to 1, counts as right.
        auto rightHalf = [&](int j) {
            return from[static_cast<std::size_t>(j)] + to[static_cast<std::size_t>(j)] <= 1.0;
        };

        // One slice per class, plus one legend box per class when there is a legend. Reserving
        // first makes a shortage in these arrays show before a region is added, not halfway
        // through the slices.
        const std::size_t entries = static_cast<std::size_t>(legend != 3 ? 2 * k : k);
        try {
            g.regionGroups.reserve(g.regionGroups.size() + entries);
            g.regions.reserve(g.regions.size() + entries);
        } catch (const std::bad_alloc&) {
            ShowWarningById(ids::kInsufficientMemory);
            return;
        }
        // Slices are numbered -1 to -K and legend boxes from 101 up, which keeps the two kinds
        // apart. `exploded` counts from 1, so 0 pulls out no slice.
        for (int j = 1; j <= k; ++j) {
            const records::RectangleEntry slice{from[static_cast<std::size_t>(j - 1)],
                                                to[static_cast<std::size_t>(j - 1)], size,
                                                j == exploded ? 0.2 * size : 0.0};
            g.addRegions(-j, std::span(&slice, 1));
        }
        if (legend != 3) {
            for (int j = 1; j <= k; ++j) {
                const double y = r.Legpos[1] - j * r.Legpos[3];
                const records::RectangleEntry box{r.Legpos[0] - kLegendBox, y - kLegendBox, r.Legpos[0] + kLegendBox,
                                                  y + kLegendBox};
                g.addRegions(kLegendBoxStyleOffset + j, std::span(&box, 1));
            }
        }
        g.valuesPerPoint = 3;

        // A leader has three points: on the rim, one step further out along the same angle, then
        // one step sideways, away from the centre. With size 60 and a slice pointing right, x goes
        // 0.8, 0.842, 0.884 at y 0.5.
        for (int j = 0; leaders && j < k; ++j) {
            const double theta = middle(j);
            // A pulled-out slice moves along its middle angle; its leader, and its label below,
            // must move by the same amount to stay with it.
            const double shiftX = j + 1 == exploded ? pull * std::cos(theta) : 0.0;
            const double shiftY = j + 1 == exploded ? pull * std::sin(theta) : 0.0;
            double xs[3];
            double ys[3];
            polarPoint(radius, theta, xs[0], ys[0]);
            polarPoint(radius + step, theta, xs[1], ys[1]);
            xs[2] = xs[1] + (rightHalf(j) ? step : -step);
            ys[2] = ys[1];
            for (int p = 0; p < 3; ++p) {
                xs[p] += shiftX;
                ys[p] += shiftY;
            }
            const std::int32_t marks[3] = {kLeaderRow, kLeaderRow, kLeaderRow};
            g.addPoints(xs, ys, marks, 1, 0);
        }

        // Keyed by class, so that a rebuild moves each label rather than keeping the old one.
        const int kind = kAddedTextKind - 1;
        for (int j = 0; labels != 3 && j < k; ++j) {
            const double theta = middle(j);
            double x = 0.0;
            double y = 0.0;
            polarPoint(radius + step, theta, x, y);
            // One tenth of a step past the leader's end, so the text does not touch the line:
            // 0.8882 in the size 60 case. The place is the same when no leaders are drawn.
            x += rightHalf(j) ? 1.1 * step : -1.1 * step;
            if (j + 1 == exploded) {
                x += pull * std::cos(theta);
                y += pull * std::sin(theta);
            }
            g.StoreGraphItemText(classText(labels, t.counts[static_cast<std::size_t>(j)], sum, t.label(j)), j, x, y,
                                 0.0, r.TXSize[kind], r.TXColor[kind], r.TXFont[kind], 0,
                                 rightHalf(j) ? kRightReference : kLeftReference, 1, 1);
        }
    });
}

} // namespace orvan
