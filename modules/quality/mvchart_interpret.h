#pragma once

// The Commentator's paragraphs of the multivariate control chart: the summary, the report, the
// chart and the key glyph.

#include <string>

#include "records/analysis_record.h"

namespace quental {

std::string MvchartInterpret(const records::CProcDoc& record, int item);

// The chance of `beyond` or more of `cases` points above a limit that each passes with
// probability alphaPercent / 100; 1 when none is beyond.
double ChanceOfBeyond(int beyond, int cases, double alphaPercent);

} // namespace quental
