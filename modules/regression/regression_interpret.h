// The Commentator text of the regression module: the plain-language paragraphs that follow each
// pane. The builders only read what the fit and the panes left in the analysis record; they never
// compute a statistic and never wrap lines (the Commentator wraps the finished text).
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace briskel {

inline constexpr int kCompareLinesProcCode = 2746;
// Builders keep their text below the Commentator's 8192-character buffer and format one
// sentence at a time in the module's scratch area of this size.
inline constexpr std::size_t kInterpretScratchSize = 2048;

// Where the panes leave the values their paragraphs quote: indexes into the record's
// paneResultDoubles (P-values, percentages, statistics) and paneResults (counts, codes, flags).
namespace commentary {
// Doubles. The analysis summary (General Linear Models and the comparison of regression lines).
inline constexpr int kModelP = 0;
inline constexpr int kHighestEffectP = 1;
inline constexpr int kRSquared = 2;         // percent
inline constexpr int kAdjustedRSquared = 3; // percent
inline constexpr int kStandardError = 4;
inline constexpr int kWilksP = 5;
// The comparison of regression lines' conditional sums of squares.
inline constexpr int kSlopesP = 6;
inline constexpr int kInterceptsP = 7;
// The influential-points pane that every regression procedure shares.
inline constexpr int kAverageLeverage = 8;

// Counts. General Linear Models' summary, coefficients and multiple comparisons.
inline constexpr int kHighestEffect = 0;
inline constexpr int kWilksEffect = 1;
inline constexpr int kLargeVifs = 2;
inline constexpr int kUnequalCounts = 4;
inline constexpr int kSignificantCount = 5;
inline constexpr int kGroupCount = 6;
// The shared unusual-residuals and influential-points panes.
inline constexpr int kStudentizedOver2 = 8;
inline constexpr int kStudentizedOver3 = 9;
inline constexpr int kLeverageOver3 = 10;
inline constexpr int kLeverageOver5 = 11;
inline constexpr int kLargeDfits = 12;
inline constexpr int kLargeCook = 13;
// The shared residual autocorrelation plot.
inline constexpr int kSignificantLags = 14;
inline constexpr int kLagsShown = 15;
// The comparison of regression lines keeps its residual and leverage counts apart.
inline constexpr int kLinesOver2 = 16;
inline constexpr int kLinesOver3 = 17;
inline constexpr int kLinesLeverage3 = 18;
inline constexpr int kLinesLeverage5 = 19;
} // namespace commentary

// The shared builder: the whole text of the comparison of regression lines (sections 1-14 are
// its panes), and for every regression procedure the residual normal probability plot (15) and
// residual autocorrelation (16) texts. Empty for a section without text.
std::string RegressionInterpret(const records::CProcDoc& record, std::string& scratch, int section);

// The text of one of the fourteen panes of a General Linear Models analysis (15 and 16 reach
// the shared builder directly).
std::string GLMInterpret(const records::CProcDoc& record, std::string& scratch, int pane);

// The module's builder by the record's procedure code; empty for a code without one.
std::string ModelInterpret(records::CProcDoc& record, std::string& scratch, int section);

// The pane's text followed by its Commentator paragraphs when the host has them appended.
std::string WithInterpretation(records::CProcDoc& record, int item, std::string text);

} // namespace briskel
