// The second basic-statistics module: what its procedures share besides their own entries.
#pragma once

#include <string>

#include "records/analysis_record.h"

namespace duvale {

// The module's Commentator paragraphs of pane `section` of the record, by its procedure code;
// empty for a code the module does not know.
std::string Base2Interpret(records::CProcDoc& record, std::string& scratch, int section);

// Asks the Commentator for the paragraphs of the record's item (the module's panes append them).
void AskCommentator(records::CProcDoc& record, int item, std::string& buffer);

// Makes the record's graph item the one whose paragraphs the Commentator window shows.
void SendToCommentator(records::CProcDoc& record, int item);

} // namespace duvale
