#pragma once

// The Commentator paragraphs of One-Way ANOVA, Multiple-Sample Comparison and the
// box-and-whisker plots by factor, which share their panes.

#include <string>

#include "commentary/paragraph.h"
#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// Cases 1 to 13 are the panes in the wording that names the response and the factor, 31 to 43
// the same panes in the wording of sample columns, 21 the summary of the box-and-whisker plots by
// factor. The numbers come from what the panes left in the record. Empty for any other case.
ORVAN_EXPORT std::string BuildOneWayText(const records::CProcDoc& record, int caseNumber);

// What a table of multiple range tests found, as its paragraph tells it: the pairs of means
// that differ significantly, the homogeneous groups, the method (0 LSD, 1 Tukey HSD, 2 Scheffe,
// 3 Bonferroni, 4 Newman-Keuls, 5 Duncan), the confidence level in percent, and whether the
// levels hold different numbers of observations.
struct RangeTestSummary {
    int pairs = 0;
    int groups = 0;
    int method = 0;
    double level = 95.0;
    bool unequal = false;
};

// The sentences of that paragraph, which One-Way ANOVA and Multifactor ANOVA share.
ORVAN_EXPORT void AppendRangeTestSentences(Paragraph& p, const RangeTestSummary& summary);

// The intervals a means plot draws around its means, as its paragraph explains them.
enum class MeansIntervals { None, Confidence, Lsd, Tukey, Scheffe, Bonferroni };

// The sentences that say how the intervals are made, each followed by the separator: the
// confidence level in percent, and whether the levels hold different numbers of observations
// (which Tukey's intervals only approximate). Nothing for MeansIntervals::None.
ORVAN_EXPORT void AppendMeansIntervalSentences(Paragraph& p, MeansIntervals kind, double level, bool unequal);

} // namespace notarin
