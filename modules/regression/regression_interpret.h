// The Commentator text of the regression module: the plain-language paragraphs that follow each
// pane. The builders only read what the fit and the panes left in the analysis record; they never
// compute a statistic and never wrap lines (the Commentator wraps the finished text).
#pragma once

#include <string>
#include <vector>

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
// residual autocorrelation (16) texts. Empty for a section without text.
std::string RegressionInterpret(const records::CProcDoc& record, std::string& scratch, int section);

// The text of one of the fourteen panes of a General Linear Models analysis (15 and 16 reach
// the shared builder directly).
std::string GLMInterpret(const records::CProcDoc& record, std::string& scratch, int pane);

// The paragraphs of a Nonlinear Regression pane (items 1 to 12).
std::string NonlinInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The paragraphs of a Logistic Regression pane (items 1 to 14; item 14's probability plot and
// autocorrelations are the shared texts).
std::string LogisticInterpret(const records::CProcDoc& record, std::string& scratch, int item);

// The formula with every identifier that names an unknown (whatever its case) written as the
// unknown's estimate, and each "+" before a minus sign dropped.
std::string FittedModelText(const std::string& formula, const std::vector<std::string>& unknowns,
                            const std::vector<double>& estimates);

// The Commentator builders of the analyses' descriptors (records::CommentaryBuilder): the texts
// above, formatted in the module's scratch.
std::string GlmCommentary(const records::CProcDoc& record, int section);
std::string LinesCommentary(const records::CProcDoc& record, int section);
std::string NonlinCommentary(const records::CProcDoc& record, int section);
std::string LogisticCommentary(const records::CProcDoc& record, int section);

// Asks the Commentator for the paragraphs of the record's item: the module context's
// Commentator, which the module installs at its start.
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);

// Sends the paragraphs of a graph item to the Commentator's window.
void SendToCommentator(records::CProcDoc& record, int item);

// The pane's text followed by its Commentator paragraphs when the host has them appended.
std::string WithInterpretation(records::CProcDoc& record, int item, std::string text);

} // namespace briskel
