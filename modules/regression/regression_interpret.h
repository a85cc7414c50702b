// The Commentator text of the regression module: the plain-language paragraphs that follow each
// pane. The builders only read what the fit and the panes left in the analysis record; they never
// compute a statistic and never wrap lines (the Commentator wraps the finished text).
#pragma once

#include <string>

#include "records/analysis_record.h"
#include "records/glm_layout.h"

namespace briskel {

// Builders keep their text below the Commentator's 8192-character buffer and format one
// sentence at a time in the module's scratch area of this size.
inline constexpr std::size_t kInterpretScratchSize = 2048;

// Where the panes leave the values their paragraphs quote: the record's layout header.
namespace commentary = records::glm::commentary;

// The shared builder: the whole text of the comparison of regression lines (sections 1-14 are
// its panes), and for every regression procedure the residual normal probability plot (15) and
// residual autocorrelation (16) texts. Empty for a section without text. Each analysis declares
// its own builders in its <analysis>_interpret.h.
std::string RegressionInterpret(const records::CProcDoc& record, std::string& scratch, int section);

// Asks the Commentator for the paragraphs of the record's item: the module context's
// Commentator, which the module installs at its start.
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);

// Sends the paragraphs of a graph item to the Commentator's window.
void SendToCommentator(records::CProcDoc& record, int item);

// The pane's text followed by its Commentator paragraphs when the host has them appended.
std::string WithInterpretation(records::CProcDoc& record, int item, std::string text);

} // namespace briskel
