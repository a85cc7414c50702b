#pragma once

// Critical values of the equicorrelated (rho = 1/2) multivariate t distribution, two-sided, as
// Dunnett's comparisons with a control and the multivariate t procedure of the multiple
// comparisons use them: read from the fixed-layout table "multt.tab" beside the program, and
// computed exactly by the tool that writes that table.

#include <filesystem>
#include <string>

#include "records/export.h"

namespace orvan {

inline constexpr double kNoCriticalValue = -32768.0;
inline constexpr int kCriticalTableLines = 48;
inline constexpr int kCriticalTableLineBytes = 68;
inline constexpr int kCriticalTableFieldBytes = 6;

// The error degrees of freedom of the table's 16 rows and the contrasts of its 11 fields.
inline constexpr int kCriticalTableDf[16] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 30, 40, 60};
inline constexpr int kCriticalTableContrasts[11] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20};
inline constexpr double kCriticalTableConfidence[3] = {0.90, 0.95, 0.99};

// Where the table is read: "multt.tab" in the program's folder. Tests may point it elsewhere.
ORVAN_EXPORT std::filesystem::path& criticalValueTablePath();

// The tabled value for the error df, the number of contrasts (at least 1) and the confidence
// (a fraction), interpolated between the tabled rows and fields; kNoCriticalValue when the
// confidence is not 90, 95 or 99 percent, df is 2 or less, there are more than 20 contrasts, or
// the file cannot be read or holds no value there. Reports nothing.
ORVAN_EXPORT double LookupCriticalValue(int errorDf, int contrasts, double confidence);

// The exact c with P(|T1| <= c, ..., |Tk| <= c) = confidence, the Ti t variates on df degrees
// of freedom with correlations 1/2.
ORVAN_EXPORT double EquicorrelatedTCriticalValue(int df, int contrasts, double confidence);

// The whole table text (3264 bytes, CR LF line ends) from the exact values.
ORVAN_EXPORT std::string CriticalValueTableText();

} // namespace orvan
