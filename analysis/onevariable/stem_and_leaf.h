#pragma once

// Tukey's stem-and-leaf display of a sorted column: the leaf unit and the line width chosen for
// at most 10 to 15 lines, the lines with their depths, and the values listed apart as outside
// (beyond 1.5 interquartile ranges of the quartiles).

#include <span>
#include <string>
#include <vector>

#include "records/export.h"

namespace orvan {

struct StemLeafScaleResult {
    double leafUnit = 1.0;
    int multiplier = 1; // leaf units per line: 1, 2, 5 or 10
    double lineWidth = 1.0;
    int lines = 0;
};

// The leaf unit (a power of ten) and multiplier that show lo .. hi in at most maxLines lines.
ORVAN_EXPORT StemLeafScaleResult StemLeafScale(double lo, double hi, int maxLines);

struct StemLine {
    std::string depth; // 8 characters
    long long stem = 0;
    bool negative = false; // a stem below zero; its number 0 prints as "-0"
    std::string leaves;    // at most 61 digits, then "..."
};

struct StemLeafDisplay {
    double leafUnit = 1.0;
    std::vector<double> lowOutside; // ascending
    std::vector<double> highOutside;
    std::vector<StemLine> lines;
};

// The display of the present values in ascending order with their quartiles; outside values
// are listed apart only when flagOutside is set.
ORVAN_EXPORT StemLeafDisplay BuildStemLeaf(std::span<const double> sorted, double lowerQuartile, double upperQuartile,
                                           bool flagOutside);

// The line as the pane shows it: depth, stem number in five characters, "|", leaves.
ORVAN_EXPORT std::string StemLineText(const StemLine& line);

} // namespace orvan
