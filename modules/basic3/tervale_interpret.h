#pragma once

// The module's Commentator paragraphs: the builder behind CallBase3Interpret, which hands a
// record to its analysis' builder by procedure code (nothing for a code without one), and the
// Weibull analysis' paragraphs.

#include <string>

namespace records {
class CProcDoc;
}

namespace tervale {

std::string Base3Interpret(records::CProcDoc& record, std::string& scratch, int section);
std::string WeibullInterpret(records::CProcDoc& record, std::string& scratch, int section);

// The Commentator's paragraphs of the record's item into the program's text buffer.
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);
// A graph pane's paragraph, sent to the Commentator window.
void SendGraphParagraph(records::CProcDoc& record, int item);

} // namespace tervale
