#pragma once

// How the Commentator finds an analysis' paragraphs: the builder that writes them and the case
// it is asked for a pane's section. Built-in analyses name theirs in their descriptors; the
// program hands them to the Commentator when it registers the analyses.

#include <array>
#include <string>
#include <utility>

namespace records {

class CProcDoc;

// The paragraph of the case, from the record; empty for a case the builder does not know.
using CommentaryBuilder = std::string (*)(const CProcDoc& record, int caseNumber);

struct CommentaryRoute {
    CommentaryBuilder builder = nullptr; // null: no paragraphs
    int fixedCase = 0;                   // nonzero: every section gives this case
    int offset = 0;                      // otherwise the case is the section plus this
    std::array<std::pair<int, int>, 2> remapped{}; // up to two sections with cases of their own

    constexpr int caseOf(int section) const
    {
        if (fixedCase != 0)
            return fixedCase;
        for (const auto& [from, to] : remapped)
            if (to != 0 && from == section)
                return to;
        return section + offset;
    }
};

} // namespace records
