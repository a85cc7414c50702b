#pragma once

// The module's shared Commentator sentences and the Weibull analysis' paragraphs; each
// analysis' descriptor names its builder (tervale_analyses.h).

#include <initializer_list>
#include <string>
#include <variant>

namespace records {
class CProcDoc;
}

namespace tervale {

// The module's sentence id, and with its holes filled in order: %s a text, %d a whole number;
// %% is one percent sign.
std::string Sentence(int id);
std::string FillSentence(int id, std::initializer_list<std::variant<std::string, int>> values);
// Sentences joined by two blanks.
std::string Sentences(std::initializer_list<std::string> sentences);
// The percentile table's paragraph, with the example of its first line where it has one.
std::string PercentileParagraph(double percent, double estimate);
// A plot's two sentences and, for a single group, what its confidence limits show.
std::string LimitsParagraph(int first, int second, bool single, bool limits, double level);

std::string WeibullInterpret(const records::CProcDoc& record, int section);
std::string DistFitInterpret(const records::CProcDoc& record, int section);
// The sentences of a distribution function's plot (0 density to 4 hazard) for the named
// distribution.
std::string FunctionParagraph(int kind, const std::string& distribution);

// The Commentator's paragraphs of the record's item into the program's text buffer.
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);
// A graph pane's paragraph, sent to the Commentator window.
void SendGraphParagraph(records::CProcDoc& record, int item);

} // namespace tervale
