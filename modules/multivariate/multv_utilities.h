#pragma once

// What the multivariate module adds to the module framework: the line counts that size an
// analysis record's variable tables, and the order of a classification factor's level codes.

#include <string>
#include <string_view>
#include <vector>

namespace records {
class CProcDoc;
}

namespace polmare {

// The lines of a list text holding a character other than CR and LF: the variables of the
// first table (its count set in the slot's record), or of the second table.
int CountListEntries(std::string_view text);
void CountFirstTableLines(int slot, const std::string& text);
void CountListLines(int slot, const std::string& text);

// -1, 0 or 1: an empty or all-blank code sorts after every other code, two of them are equal;
// others compare byte by byte, case counting.
int CompareLevelCodes(std::string_view a, std::string_view b);

// The rows (from 0) of `count` codes of `width` characters each, packed one after another, in
// the order of CompareLevelCodes; with `stable` equal codes keep the order of their rows. The
// record keeps the order as its sort index and is marked sorted.
std::vector<int> LevelCodeOrder(std::string_view codes, int count, int width, bool stable);
void SortLevelCodes(records::CProcDoc& record, std::string_view codes, int count, int width, bool stable);

} // namespace polmare
