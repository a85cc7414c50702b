#pragma once

// The Commentator's paragraphs on the Pareto analysis' panes.

#include <string>

namespace records {
class CProcDoc;
}

namespace quental {

// The paragraph on item 1, 2, 8 or 9; empty for another item or while the analysis is in error.
std::string ParetoInterpret(const records::CProcDoc& record, int item);

} // namespace quental
