/*
 * Turns the filed model search into text tables and graphs. An error id in the record replaces the
 * results with a message; otherwise the fit comes from LoadRegselStored, and models are picked by
 * position in model order for the summary or by criterion through BestModels for the tables and
 * plots. The summary's rows aren't built up front: ModelListing keeps the stored fit and a finder
 * and writes rows on request. The adjusted R-squared table and the adjusted R-squared and MSE
 * plots also leave their first model in kOptBestModel, where the Commentator reads it, so these
 * builders need a record they can change.
 */
#include "modules/regression/regsel_panes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/large_block.h"
#include "kit/listing_text.h"
#include "kit/text_table.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/regsel_compute.h"
#include "platform/cursor.h"
#include "records/pane_graph_record.h"
#include "records/regsel_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::regsel;

constexpr const char* kEol = "\r\n";
constexpr int kColumnWidth = 12;
constexpr std::uint32_t kPlotToolMask = 0xbb00;

int panesWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// A number left-aligned in its column; a missing one leaves the column blank.
std::string cell(double value)
{
    // The resize below pads a short number and cuts a long one, so a cell is exactly kColumnWidth
    // characters. The headings and rowWidth count on that.
    std::string text = mf::FormatNumberLeft(value, kColumnWidth);
    text.resize(kColumnWidth, ' ');
    return text;
}

std::string errorText(const records::CProcDoc& record)
{
    return FitErrorText(record, kAMessage, {ids::kWeightsNotPositive});
}

std::string countLine(const char* format, int count)
{
    // The format must hold one %d and no other placeholder. A line that outgrows the buffer is cut
    // by snprintf, not written past its end.
    char line[64];
    std::snprintf(line, sizeof line, format, count);
    return line + std::string(kEol);
}

// The result can be kRegselMissing, which callers must test for before using it as a coordinate.
double plotted(const RegselModel& m, int item)
{
    switch (item) {
    case kItemCpPlot:
        return m.stats.cp;
    case kItemMsePlot:
        return m.stats.mse;
    case kItemRSquaredPlot:
        return m.stats.rSquared;
    default:
        return m.stats.adjustedRSquared;
    }
}

} // namespace

namespace {

// The models of the size window in model order, each line written from the model's residual sum
// of squares found when the line is shown: 2^20 models make 74 MB of text.
class ModelListing final : public orvan::ListingText {
public:
    // The order of initialization matters. The base class comes first and reads stored.candidates
    // while the parameter is still whole; then stored_ takes it over, and first_, declared last,
    // reads the member and not the emptied parameter. first_ is the number of models smaller than
    // the window: with 4 candidates and a minSize of 2, 1 + 4 = 5 models come earlier, so the
    // first row is model 5.
    ModelListing(std::string head, std::size_t listed, RegselStored stored, std::unique_ptr<SubsetModelFinder> finder)
        : ListingText(std::move(head), listed, rowWidth(stored.candidates)), stored_(std::move(stored)),
          finder_(std::move(finder)), first_(stored_.minSize > 0 ? ModelsInWindow(stored_.candidates, 0, stored_.minSize - 1) : 0)
    {
    }

    // Four cells, each with a blank after it, and one character per candidate: 4 * 13 + 20 = 72
    // for 20 candidates. It must agree with what appendRow writes.
    static std::size_t rowWidth(int candidates) { return static_cast<std::size_t>(4 * (kColumnWidth + 1) + candidates); }

protected:
    // Row k of the listing is model first_ + k of the full order. finder_ is used without a test,
    // which holds because RegselSummaryLines lists no rows when it has no finder.
    void appendListed(std::size_t k, std::string& out) const override { appendRow(finder_->at(first_ + k), out); }

    // The whole text: the lines in one walk over the models, not a walk to each model.
    std::size_t appendListedRun(std::size_t listed, std::string& out) const override
    {
        std::size_t k = 0;
        if (!finder_ || listed == 0)
            return 0;
        // The callback returns false to end the walk: once enough rows are written, or when a
        // model arrives out of sequence, so that a row never stands at another model's place. The
        // count returned is of rows really written and can be less than listed.
        finder_->inOrder([&](const SubsetModel& found) {
            if (k == listed || found.index != first_ + k)
                return false;
            appendRow(found, out);
            out.append(kLineEnd);
            return ++k < listed;
        });
        return k;
    }

private:
    void appendRow(const SubsetModel& found, std::string& out) const
    {
        // The statistics are worked out from the residual sum of squares for this row alone and
        // not kept. The four values follow the order of the headings in RegselSummaryLines.
        const RegselModel m = stored_.model(found);
        for (double v : {m.stats.mse, m.stats.rSquared, m.stats.adjustedRSquared, m.stats.cp})
            out.append(cell(v)).append(1, ' ');
        out.append(ModelLetters(m.mask, stored_.candidates));
    }

    RegselStored stored_;
    std::unique_ptr<SubsetModelFinder> finder_;
    std::uint64_t first_;
};

} // namespace

std::shared_ptr<orvan::ListingText> RegselSummaryLines(const records::CProcDoc& record, std::string& shortText)
{
    // Just one of the two outputs carries the text: the listing after a success, shortText after
    // an error. Clearing it first keeps a caller's old text from being taken for an error.
    shortText.clear();
    std::string text = std::string("Regression Model Selection") + kEol + kEol;
    text += mf::LoadResString(ids::kLabelDependentVariable) + record.variableTable[kADependent].expression + kEol;
    text += mf::LoadResString(ids::kLabelIndependentVariables) + kEol;
    // The clamp bounds both the index into columnTable and the letters. Candidate 0 is A and
    // candidate 2 is C, the key to the Variables column.
    const int n = std::clamp(record.columnCount, 0, kMaxCandidates);
    for (int j = 0; j < n; ++j)
        text += std::string("   ") + static_cast<char>('A' + j) + "=" +
                mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(j)].expression) + kEol;
    text += kEol;
    if (!mf::TrimBlanks(record.selectionEntry.expression).empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEol;
    if (!mf::TrimBlanks(record.variableTable[kAWeight].expression).empty())
        text += mf::LoadResString(ids::kLabelWeightVariable) + record.variableTable[kAWeight].expression + kEol;
    // The head built so far, with the variables, is still shown above the error. The stored fit is
    // not loaded in this case.
    if (record.errorMessageId != 0) {
        shortText = text + errorText(record) + kEol;
        return nullptr;
    }

    RegselStored stored = LoadRegselStored(record);
    text += countLine("Number of complete cases: %d", stored.cases);
    text += countLine("Number of models fit: %d", static_cast<int>(stored.models));
    text += kEol;
    const std::string rule(68, '-');
    text += std::string("Model Results") + kEol + rule + kEol;
    text += std::string("                          Adjusted                  Included") + kEol;
    text += std::string("MSE          R-Squared    R-Squared    Cp           Variables") + kEol + rule + kEol;
    // Every model of the window, unless there are more than can be read (or held): then as many
    // as a long table shows.
    std::uint64_t listed = ModelsInWindow(stored.candidates, stored.minSize, stored.maxSize);
    const bool cut = listed > static_cast<std::uint64_t>(kMostListedModels);
    // The size is tested first because the subtraction is unsigned and would wrap. The + 1 counts
    // the row that starts within the limit and may run past it: with 1000 characters left and rows
    // of 74, 1000 / 74 + 1 = 14 rows, the last starting at 962. The 2 added to the row width is
    // for CR LF.
    if (cut) {
        // A row is written while the text before it is no longer than a long table.
        const std::size_t row = ModelListing::rowWidth(stored.candidates) + 2;
        const std::size_t limit = orvan::TextTable::kRowLimit;
        listed = text.size() > limit ? 0 : std::min<std::uint64_t>(listed, (limit - text.size()) / row + 1);
    }
    std::unique_ptr<SubsetModelFinder> finder = RegselModelFinder(record);
    // Without a finder no row can be written, so the listing shrinks to its head and closing rule.
    if (!finder)
        listed = 0;
    // text, stored and finder are given up here and must not be read below; what follows the rows
    // goes in through appendTail.
    auto lines = std::make_shared<ModelListing>(std::move(text), static_cast<std::size_t>(listed), std::move(stored),
                                                std::move(finder));
    if (cut)
        lines->appendTail(std::string("...") + kEol);
    lines->appendTail(rule + kEol + kEol);
    return lines;
}

std::string RegselSummaryText(const records::CProcDoc& record)
{
    std::string shortText;
    const std::shared_ptr<orvan::ListingText> lines = RegselSummaryLines(record, shortText);
    // A null listing means an error, and shortText then holds the whole pane.
    return lines ? lines->text() : shortText;
}

std::string RegselBestModelsText(records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const bool byCp = item == kItemBestCp;
    std::string text = byCp ? "Models with Smallest Cp" : "Models with Largest Adjusted R-Squared";
    text += std::string(kEol) + kEol;
    const std::string rule(64, '-');
    text += std::string("Model Results") + kEol + rule + kEol;
    text += std::string("                        Adjusted                Included") + kEol;
    text += std::string("MSE         R-Squared   R-Squared   Cp          Variables") + kEol + rule + kEol;
    // An option of zero or less still asks for one model, through the max below.
    const RegselStored stored = LoadRegselStored(record);
    const std::vector<RegselModel> best =
        BestModels(stored, byCp, std::max(panesWord(record, kOptTablePerSize), 1));
    // The Cp table leaves the word alone, so the Commentator's best model stays the one chosen by
    // adjusted R-squared. With no model, -1 makes bestModelSentence return nothing.
    if (!byCp)
        record.optionBlock1[kOptBestModel] = best.empty() ? -1 : best.front().index;
    // The cells stand side by side without the extra blank of the summary's rows, so this table
    // has its own headings, spaced 12 apart.
    for (const RegselModel& m : best)
        text += cell(m.stats.mse) + cell(m.stats.rSquared) + cell(m.stats.adjustedRSquared) + cell(m.stats.cp) +
                ModelLetters(m.mask, stored.candidates) + kEol;
    text += rule + kEol + kEol;
    return text;
}

int BuildRegselPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = mf::recordOf(slot);
    // A missing record or an item outside the four plots returns 0 before any graph is begun.
    if (!record || item < kItemAdjustedPlot || item > kItemRSquaredPlot)
        return 0;
    const int number = mf::BeginGraphPane(record->keepScaling, 0);
    // The number is stored before it is tested, so a failed start leaves 0 in the item's place and
    // not the number of an earlier graph.
    record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return 0;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const bool cpPlot = item == kItemCpPlot;
    const RegselStored stored = LoadRegselStored(*record);
    // Cp divides by the mean square error of the full model, so it has no value when that is 0.
    // The negated comparison also catches a NaN. A graph with a message counts as built: it is
    // finished and 1 is returned.
    if (record->errorMessageId != 0 || (cpPlot && !(stored.fullMse > 0.0))) {
        g.addMessage(record->errorMessageId != 0 ? mf::LoadResString(ids::kNoOutputDataError)
                                                 : std::string("Cp plot not available when mse equals 0."));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    // The Cp plot takes the models with the smallest Cp; the other three, R-squared and MSE
    // included, take those with the largest adjusted R-squared.
    const std::vector<RegselModel> taken = BestModels(stored, cpPlot, std::max(panesWord(*record, kOptPlotPerSize), 1));
    // These are the two plots whose paragraphs name the best model. The other two leave the word
    // as it was.
    if (item == kItemAdjustedPlot || item == kItemMsePlot)
        record->optionBlock1[kOptBestModel] = taken.empty() ? -1 : taken.front().index;
    mf::ResetLabelPositions();

    const int c = stored.constant;
    // The scale stays 0 to 1 when no model taken has a value to plot.
    double low = 0.0, high = 1.0;
    bool any = false;
    for (const RegselModel& m : taken) {
        const double v = plotted(m, item);
        // Left in, the missing marker would be taken for a real value and stretch the axis.
        if (v == kRegselMissing)
            continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    // The axis leaves one unit free on both sides of the points. With a constant of 1, sizes 1 to
    // 5 and 3 candidates, the points lie at 2 to 4 and the axis runs from 1 to 5.
    g.SetAxisScale(1, c + stored.minSize - 1, std::min(stored.maxSize, stored.candidates) + c + 1, 'N');
    g.SetAxisScale(2, low, high, 'N');
    // Both tables are indexed by the item's distance from kItemAdjustedPlot, so their entries must
    // follow the order of the item numbers.
    static constexpr std::array<const char*, 4> kTitles = {"Adjusted R-Squared Plot for ", "Mallows' Cp Plot for ",
                                                           "MSE for ", "R-Squared Plot for "};
    static constexpr std::array<const char*, 4> kValues = {"adjusted R-Squared", "Cp", "MSE", "R-Squared"};
    const auto plot = static_cast<std::size_t>(item - kItemAdjustedPlot);
    g.SetGraphTitleLine(kTitles[plot] + mf::TrimBlanks(record->variableTable[kADependent].expression), 1);
    g.SetGraphTitleLine(kValues[plot], 2);
    g.graphTitle = "{1}";
    g.xAxisTitle = "Number of Coefficients";
    g.yAxisTitle = "{2}";
    orvan::drawBothAxes(g);

    // The models taken, one marker each.
    std::vector<double> xs, ys;
    for (const RegselModel& m : taken)
        if (plotted(m, item) != kRegselMissing) {
            // The horizontal place is the number of coefficients, so the constant is counted along
            // with the variables.
            xs.push_back(m.size + c);
            ys.push_back(plotted(m, item));
        }
    g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 0, 1);

    // The line: Cp = p across the plot, or the best value of each size.
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1), vertical = orvan::axisFrame(g, 2);
    std::vector<double> lx, ly;
    // Both ends have equal coordinates, taken from the horizontal axis, which gives the line Cp =
    // p. A model with little bias has a Cp near that line.
    if (cpPlot) {
        lx = {horizontal.origin, horizontal.end()};
        ly = lx;
    } else {
        // The map keeps its keys sorted, so the line runs from left to right whatever the order of
        // the models. Smaller wins for MSE and larger for the R-squared plots; a tie keeps the
        // value found first.
        std::map<int, double> bestOfSize;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const int p = static_cast<int>(xs[k]);
            const auto found = bestOfSize.find(p);
            const bool better = found == bestOfSize.end() ||
                                (item == kItemMsePlot ? ys[k] < found->second : ys[k] > found->second);
            if (better)
                bestOfSize[p] = ys[k];
        }
        for (const auto& [p, v] : bestOfSize) {
            lx.push_back(p);
            ly.push_back(v);
        }
    }
    if (!lx.empty())
        g.addPoints(lx, ly, std::vector<std::int32_t>(lx.size(), orvan::kConstructionRow), 1, 0);

    if (panesWord(*record, kOptLabelModels) == 1) {
        const records::PaneGraphRecord* pane = g.record();
        const std::size_t kind = orvan::kCellLabelText - 1;
        int label = 0;
        for (const RegselModel& m : taken) {
            const double v = plotted(m, item);
            if (v == kRegselMissing)
                continue;
            // The model without variables has no letters, so it gets a word for its label. Label
            // numbers rise only for models drawn, which leaves no gaps for missing values.
            const std::string letters = mf::TrimBlanks(ModelLetters(m.mask, stored.candidates));
            mf::SetGraphLabel(letters.empty() ? "None" : letters, label++, horizontal.at(m.size + c), vertical.at(v),
                              0.0, pane ? pane->TXSize[kind] : 0, pane ? pane->TXColor[kind] : 0,
                              pane ? pane->TXFont[kind] : 0, 0, 1, 1, 1);
        }
    }
    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, kPlotToolMask);
    mf::FinishGraphPane(view, slot);
    return 1;
}

} // namespace briskel
