#pragma once

// The Commentator's paragraphs on the process capability analysis' panes.

#include <string>

namespace records {
class CProcDoc;
}

namespace quental {

// The paragraphs on item `item` (1 to 9); empty for another item or while the analysis is in
// error.
std::string CapableInterpret(const records::CProcDoc& record, int item);

} // namespace quental
