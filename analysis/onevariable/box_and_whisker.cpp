// The box-and-whisker plot: Tukey's box from the quartiles with a line at the median, whiskers
// to the extremes (or to the extremes within the inner fences, the points beyond them marked),
// an optional notch around the median and a marker at the mean.

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "kit/guarded_math.h"
#include "kit/distributions/wrappers.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/onevariable/one_variable_graph_frame.h"
#include "analysis/onevariable/one_variable_graphs.h"
#include "analysis/onevariable/one_variable_panes.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;

constexpr int kOutlineStyle = 1;
constexpr int kOutsideMarker = 1;
// Used for two series: the points beyond the outer fences and the mean, so a change here alters
// both.
constexpr int kFarMarker = 20;
constexpr int kFillStyle = 20;

} // namespace

// Hands BuildOneVarGraph a callback that computes the box, sets up the axes, then adds the
// outline, the marked points, the mean and the fill. Everything is worked out as a value along the
// data and an offset across it, and turned to x and y only when stored, so one body serves both
// directions.
int OneVarBoxPlotPane(records::PaneView* view, int slot, int item)
{
    const AnalysisRecord* record = analysisRecord(slot);
    // The direction is needed before the callback's own record is at hand, because it also selects
    // the tool set. With no record the plot counts as vertical.
    const bool horizontal = record && record->optionBlock1[kWordBoxDirection] != 0;
    return BuildOneVarGraph(view, slot, item, horizontal ? kHorizontalBoxPlotTools : kVerticalBoxPlotTools,
                            [&](OneVarPaneData& data, PaneGraphBuilder& g) {
                                AnalysisRecord& r = data.record();
                                const auto& words = r.optionBlock1;
                                const StatisticResults statistics = data.statistics(
                                    {kStatCount, kStatAverage, kStatMedian, kStatLowerQuartile, kStatUpperQuartile});
                                const BoxWhisker b = ComputeBoxWhisker(
                                    data.values(), statistics, words[kWordBoxOutliers] != 0, words[kWordBoxNotch] != 0);
                                // The counts go into the record as well as steering the marker
                                // series below.
                                r.paneResults[kResultBoxOutside] = b.outside;
                                r.paneResults[kResultBoxFarOutside] = b.farOutside;

                                // The data run along the X axis when the box lies horizontally, else along Y.
                                const int dataAxis = horizontal ? 1 : 2;
                                // The cross axis is whichever of 1 (X) and 2 (Y) the data axis is
                                // not.
                                const int crossAxis = horizontal ? 2 : 1;
                                const records::VariableEntry& variable = r.variableTable[0];
                                g.SetAxisScale(dataAxis, variable.minimum, variable.maximum, variable.type);
                                // The cross axis carries no data, only offsets from the centre
                                // line at 0, so its range is fixed.
                                g.SetAxisScale(crossAxis, -1.0, 1.0, 'N');
                                g.record()->tickTables[axisIndex(crossAxis)][0] = 2;
                                g.xAxisTitle = "{1}";
                                g.yAxisTitle = "{2}";
                                // The variable's name goes in the line numbered like the data
                                // axis, 1 when horizontal and 2 when vertical; the other line gets
                                // a blank.
                                g.SetGraphTitleLine(horizontal ? data.name() : " ", 1);
                                g.SetGraphTitleLine(horizontal ? " " : data.name(), 2);
                                g.graphTitle = programContext().loadString(ids::kBoxPlotTitle);
                                g.SetGridLineCounts();
                                tickAxis(g, dataAxis);
                                g.SetAxisTickCounts(crossAxis, 2, 0, 0);
                                g.AddGraphTitles();
                                g.AddGraphAxis(dataAxis, 1, 1);

                                std::vector<double> xs, ys;
                                std::vector<std::int32_t> rows;
                                // A value of 5 at offset 0 is stored as (5, 0) when horizontal and
                                // as (0, 5) when vertical.
                                const auto add = [&](BoxFigurePoint p, std::int32_t row) {
                                    xs.push_back(horizontal ? p.value : p.offset);
                                    ys.push_back(horizontal ? p.offset : p.value);
                                    rows.push_back(row);
                                };
                                // Sends the gathered points as one series and empties the three
                                // buffers, which all series share; without the clearing, the next
                                // series would repeat these points. With nothing gathered, no
                                // series is added.
                                const auto series = [&](int lineStyle, int markerStyle) {
                                    if (!xs.empty())
                                        g.addPoints(xs, ys, rows, lineStyle, markerStyle);
                                    xs.clear();
                                    ys.clear();
                                    rows.clear();
                                };
                                for (const BoxFigurePoint& p : BoxOutline(b))
                                    add(p, kConstructionRow);
                                series(kOutlineStyle, 0);

                                const std::span<const double> values = data.values();
                                // The row kept is the index in the full column, missing values
                                // included: in 3, missing, 90 with only 90 beyond the fence, the
                                // point gets row 2.
                                const auto addBeyond = [&](auto beyond) {
                                    for (std::size_t row = 0; row < values.size(); ++row)
                                        if (!isMissing(values[row]) && beyond(values[row]))
                                            add({values[row], 0.0}, static_cast<std::int32_t>(row));
                                };
                                // Far points alone also open this pass, since its tests look only
                                // at the inner fences. The comparisons are strict, so a value
                                // equal to a fence is not marked.
                                if (b.outside + b.farOutside > 0) {
                                    addBeyond([&](double v) { return v < b.lowerInner; });
                                    addBeyond([&](double v) { return v > b.upperInner; });
                                    series(0, kOutsideMarker);
                                }
                                if (b.farOutside > 0) {
                                    addBeyond([&](double v) { return v < b.lowerOuter; });
                                    addBeyond([&](double v) { return v > b.upperOuter; });
                                    series(0, kFarMarker);
                                }
                                if (words[kWordBoxMean] != 0) {
                                    // The mean belongs to no single observation, so it takes the
                                    // construction row, as the outline does.
                                    add({b.mean, 0.0}, kConstructionRow);
                                    series(0, kFarMarker);
                                }

                                // The fill is given in the coordinates the axis frames return, not
                                // in data values, so the frames are taken after both scales are
                                // set.
                                const AxisFrame along = axisFrame(g, dataAxis);
                                const AxisFrame across = axisFrame(g, crossAxis);
                                std::vector<records::FacetEntry> parts;
                                for (const auto& corners : BoxFill(b)) {
                                    records::FacetEntry part;
                                    for (std::size_t k = 0; k < corners.size(); ++k) {
                                        const double a = along.at(corners[k].value);
                                        const double c = across.at(corners[k].offset);
                                        // Corners are packed as x, y pairs: corner 1 fills values
                                        // 2 and 3.
                                        part.values[2 * k] = horizontal ? a : c;
                                        part.values[2 * k + 1] = horizontal ? c : a;
                                    }
                                    parts.push_back(part);
                                }
                                g.addShapes(kFillStyle, parts);
                            });
}

} // namespace orvan
