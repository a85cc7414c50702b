#pragma once

// The analysis framework's process-wide state: the slot table of analysis records, the frames
// of the slots, the current record and graph record, what every module is told when it is
// loaded, and the customer module's procedure table.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "records/analysis_record.h"
#include "records/customer_module.h"
#include "records/export.h"

namespace records {
class AnalysisFrame;
class HostApplication;
}  // namespace records

namespace orvan {

class AnalysisRecord;

struct FrameworkState {
    FrameworkState();
    ~FrameworkState();

    // The record of each slot. The table owns the records: closing a slot deletes its record.
    std::array<std::unique_ptr<AnalysisRecord>, records::kAnalysisSlotCount> analysisRecords;
    std::array<records::AnalysisFrame*, records::kAnalysisSlotCount> analysisFrames{};
    // Set by every handler before it dispatches; cleared when the record goes.
    records::CProcDoc* currentRecord = nullptr;
    records::PaneGraphRecord* currentGraphRecord = nullptr;

    // Announced to every module when it is loaded.
    records::HostApplication* application = nullptr;
    std::string interpretBuffer;  // the shared interpretive-text buffer
    int appendFlag = 1;          // interpretive text is appended to the text panes

    // The customer module's procedures, fetched at start-up and at each customer launch.
    std::array<records::CustomProcRecord, records::kCustomProcedureCount> customProcedures{};
    int customProcedureCount = 0;
    std::string customMenuCaption;

    // Tells the interpretive text that an analysis is closing.
    std::function<void(records::CProcDoc*)> analysisClosed;
};

ORVAN_EXPORT FrameworkState& framework();

}  // namespace orvan
