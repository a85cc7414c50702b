#pragma once

// The seven text panes of One-Variable Analysis and what they share: the input variable's
// values over the rows at set-up, the record's order index, and the pane heading.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "kit/number_text.h"
#include "kit/sample_statistics.h"
#include "analysis/onevariable/frequency_table.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisContext;
class AnalysisRecord;
class PaneTextBuilder;

ORVAN_EXPORT int OneVarSummaryPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarSummaryStatisticsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarPercentilesPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarFrequencyTablePane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarStemLeafPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarConfidenceIntervalsPane(records::PaneView* view, int slot, int item);
ORVAN_EXPORT int OneVarHypothesisTestsPane(records::PaneView* view, int slot, int item);

// A number as the panes write it in running text: six significant digits.
inline std::string paneNumber(double value)
{
    return FormatNumber(value, 16);
}

// A P-value in running text, which keeps its digits however small.
inline std::string paneProbability(double value)
{
    return FormatNumber(value, 16, NumberKind::Probability);
}

// The classes in the option words; when none are set, Sturges' number of classes between the
// tidy ends of the data's range widened by 5 % on each side, written back for the other pane.
ORVAN_EXPORT FrequencyClasses ChooseFrequencyClasses(AnalysisRecord& record);

// The class counts of the pane built last stay in the record (table B entry 0) for Save
// Results.
ORVAN_EXPORT void StoreClassCounts(AnalysisRecord& record, const std::vector<int>& counts);

// The input variable of a pane being built. The order statistics read and keep the record's
// order index, so that one sort serves every pane until the next begin.
class OneVarPaneData {
public:
    // Null record, or a record without numbers: not valid. Strings and messages come through
    // the context (the program's when none is given).
    explicit OneVarPaneData(AnalysisRecord* record);
    OneVarPaneData(AnalysisContext& context, AnalysisRecord* record);

    bool valid() const { return record_ != nullptr; }
    AnalysisRecord& record() const { return *record_; }
    AnalysisContext& context() const { return *context_; }
    std::span<const double> values() const { return values_; }
    const std::string& name() const;
    // For the differences of two columns (kept in entries 1 and 2), each row's larger magnitude of
    // the two: the mode and the rank tests tie each difference within its own row's decimal tie
    // width (DecimalTieWidth). Empty for a variable of its own, whose values tie only when equal.
    std::span<const double> dataMagnitudes() const { return magnitudes_; }

    // The requested statistics (indexes of SummaryStatistic); the others are missing.
    StatisticResults statistics(std::initializer_list<int> requested);
    StatisticResults statistics(const StatisticRequests& requests);
    std::vector<double> percentiles(std::span<const double> percentages);
    // The present values in ascending order; call after an order statistic was computed.
    std::vector<double> sortedValues() const;
    // The 0-based rows of the present values in ascending order of their values, from the
    // record's order index (sorting first when it holds none).
    std::vector<int> ascendingRows();

    // The item's name, " for " and the variable, then an empty line.
    void heading(PaneTextBuilder& text, int item) const;

private:
    void afterSort();

    AnalysisContext* context_;
    AnalysisRecord* record_ = nullptr;
    std::span<const double> values_;
    std::vector<double> magnitudes_;
};

// Builds a text pane of the input variable: with a data error the pane shows message 1101, a
// record without numbers builds nothing (0). Otherwise body writes the text and says whether
// the interpretation follows it; the text is stored. Returns 1.
int BuildOneVarTextPane(records::PaneView* view, int slot, int item,
                        const std::function<bool(OneVarPaneData& data, PaneTextBuilder& text)>& body);

} // namespace orvan
