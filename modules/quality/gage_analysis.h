#pragma once

// The gage studies in the analysis record: the study computed from the record's loaded columns
// and options, its results stored for the panes and the Commentator, and the text panes of the
// average-and-range, ANOVA and range methods (records/gage_layout.h).

#include <cstdint>
#include <string>
#include <vector>

#include "modules/quality/gage_compute.h"
#include "records/analysis_record.h"

namespace quental {

// 2 average and range, 3 ANOVA, 1 the range method: by the record's procedure code.
int GageMethodOf(const records::CProcDoc& record);

// The study of the record's columns with its options: as the computation kept it in the record,
// or computed from the columns where the record keeps none.
GageStudy GageStudyOf(const records::CProcDoc& record);
// The labels of the operators' or the parts' levels (entry kEntryOperator or kEntryPart), and
// each row's level (from 1, 0 where it has none) of the operator, part or trial: as kept.
std::vector<std::string> GageLevelLabels(const records::CProcDoc& record, int entry);
std::vector<std::int32_t> GageLevelCodes(const records::CProcDoc& record, int entry);
// Codes the study's levels, computes the study and stores its results, level counts and error
// id, and keeps the levels and the study for the panes.
void ComputeGageRecord(records::CProcDoc& record);

// The range method's pairs of the record's two columns, and its computation stored likewise.
RangeMethodStudy RangeStudyOf(const records::CProcDoc& record);
void ComputeRangeRecord(records::CProcDoc& record);

// The message line of an error id: 1 invalid data, 2 out of memory, 3 not enough data, else
// the id's own string.
std::string GageErrorText(int id);

// Text items. The report leaves the coverage and the ANOVA table the interaction's P-value in
// the record's pane results for their paragraphs.
std::string GageSummaryText(records::CProcDoc& record);
std::string GageReportText(records::CProcDoc& record);
std::string GageAnovaText(records::CProcDoc& record);
std::string RangeMethodSummaryText(records::CProcDoc& record);

} // namespace quental
