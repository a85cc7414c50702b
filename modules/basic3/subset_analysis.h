#pragma once

// Subset Analysis and Row-Wise Statistics: the twenty summary statistics of each group and of
// all values together. Subset Analysis makes a group of each code of a code column (in sorted
// code order), Row-Wise Statistics of each data row that holds a value in one of its columns.
// The computation files its groups in the record's table A; the panes, Save Results and the
// Commentator read them back through the readers here, a group at a time, so that a row without
// any value never shifts the rows after it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/sample_statistics.h"

namespace records {
class CProcDoc;
struct VariableEntry;
} // namespace records

namespace tervale {

struct GroupedStatistics {
    std::vector<std::string> labels;      // Subset: each level's label, 20 characters
    std::vector<std::int32_t> rowOfGroup; // Row-wise: each group's data row from 0
    std::vector<std::int32_t> groupOfRow; // Subset: each data row's level, or kRowLeftOut
    // The statistics of each group in group order, then of every present value (the Total):
    // the block the record files, kSummaryStatisticCount values a group.
    std::vector<double> statistics;
    int totalCount = 0;
    int observations = 0; // Subset: values with a valid code

    std::size_t groupCount() const;
    // Group g's statistics; g = groupCount() gives the Total's (missing values beyond).
    orvan::StatisticResults group(std::size_t g) const;
    orvan::StatisticResults total() const { return group(groupCount()); }
    void add(const orvan::StatisticResults& s);
};

// The levels of the codes (numbers or packed text) of the rows whose data value is present;
// labels, when given, name the levels in turn (row i the i-th level).
GroupedStatistics GroupBySubset(const records::VariableEntry& data, const records::VariableEntry& codes,
                                const records::VariableEntry* labels);
// One group per row of the columns that holds a value in at least one of them.
GroupedStatistics GroupByRow(std::span<const std::vector<double>* const> columns);

// Computes the record's groups and files them; a failure leaves its message in the error word.
void ComputeSubsetAnalysis(records::CProcDoc& record);
void ComputeRowwiseStatistics(records::CProcDoc& record);

bool IsRowwise(const records::CProcDoc& record);
// The groups filed: 0 when the computation filed none.
int GroupCount(const records::CProcDoc& record);
// Statistics of group g (0 to GroupCount - 1), or of the Total for g = GroupCount.
orvan::StatisticResults GroupStatistics(const records::CProcDoc& record, int g);
// The group's label as the tables show it: the level's 20 characters, or the data row's number.
std::string GroupLabel(const records::CProcDoc& record, int g);
// Row-wise: the group's data row from 0; Subset: g.
int GroupRow(const records::CProcDoc& record, int g);

// The present values of group g as the plots show them: each value and the data row it stands
// for (Subset: its row; Row-wise: the group's row), in row order (Row-wise: column order).
struct GroupValue {
    int group;
    double value;
    int row;
};
std::vector<GroupValue> GroupValues(const records::CProcDoc& record);

} // namespace tervale
