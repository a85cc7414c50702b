#pragma once

// The analysis record: one per open analysis, owned by the program. Built-in analyses reach it
// through the program's slot table, modules receive the pointer in their Setup and BeginAgain
// entries and keep it in their own slot tables, and the interpretive text reads it. Every
// library reads and writes the fields directly; values a library puts into the record belong
// to the record from then on, and the program frees them when the record is deleted, whichever
// library made them. A library that replaces a value simply assigns over it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "records/export.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"

namespace records {

class PaneView;

inline constexpr int kAnalysisSlotCount = 64;
inline constexpr int kVariableTableSize = 64;
inline constexpr int kColumnTableSize = 128;
inline constexpr int kPaneCount = 7;  // text panes, and as many graph panes
inline constexpr int kItemCount = 14;  // items 1 to 7 are text items, 8 to 14 graph items
inline constexpr int kFirstGraphItem = 8;
inline constexpr int kOptionBlock1Size = 80;
inline constexpr int kOptionBlock2Size = 120;
inline constexpr std::size_t kResultsAreaSize = 3176;
inline constexpr int kPaneResultCount = 128;
inline constexpr int kUserTitleLength = 80;  // as the Casebook file stores it

// The values of an input variable: doubles, one per row (missing -32768.0); characters,
// `width` per row, blank-padded; or, in the exclusion entry, one flag per row.
using VariableData = std::variant<std::monostate, std::vector<double>, std::string, std::vector<std::int32_t>>;

struct VariableEntry {
    std::string expression;  // as typed in the input dialog: a column name or an expression
    VariableData data;
    double minimum = kMissing;  // of the non-missing values
    double maximum = kMissing;
    std::int32_t count = 0;  // non-missing values; in the exclusion entry, the rows its flags cover
    char type = 0;          // the column's type letter, 'C' for characters
    std::int32_t width = 0;  // display width, and characters per row of character data

    bool hasData() const { return !std::holds_alternative<std::monostate>(data); }
    std::vector<double>* numbers() { return std::get_if<std::vector<double>>(&data); }
    const std::vector<double>* numbers() const { return std::get_if<std::vector<double>>(&data); }
    std::string* characters() { return std::get_if<std::string>(&data); }
    const std::string* characters() const { return std::get_if<std::string>(&data); }
    std::vector<std::int32_t>* flags() { return std::get_if<std::vector<std::int32_t>>(&data); }
    const std::vector<std::int32_t>* flags() const { return std::get_if<std::vector<std::int32_t>>(&data); }
    void freeData() { data = std::monostate{}; }
};

// The data of the record, in the order the interface lists them, and the operations the program
// implements for it. Created and deleted only by the program.
class ORVAN_EXPORT CProcDoc {
public:
    virtual ~CProcDoc();
    CProcDoc(const CProcDoc&) = delete;
    CProcDoc& operator=(const CProcDoc&) = delete;

    // Rebuilds the dirty panes (every text pane while rebuildAll is set), then clears rebuildAll.
    // Callers pass no sender, hint 0 and no object.
    virtual void UpdateAllViews(PaneView* sender, std::int32_t hint, void* object) = 0;

    // The results area laid out as the analysis' own struct of plain values.
    template <class T> T& results()
    {
        static_assert(sizeof(T) <= kResultsAreaSize && alignof(T) <= alignof(double) &&
                      std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);
        return *std::launder(reinterpret_cast<T*>(resultsArea.data()));
    }

    std::int32_t viewsCreated = 0;                        // pane views made so far for the window
    std::array<std::int32_t, kPaneCount> textPaneItem{};  // item 1..7 of each text pane, 0 empty
    std::array<std::int32_t, kPaneCount> graphPaneItem{};  // item 8..14 of each graph pane, 0 empty
    std::int32_t activeItem = 0;                          // item of the pane that last had the focus
    std::array<std::int32_t, kItemCount> itemDirty{};     // entry item - 1: rebuild before showing
    std::int32_t rebuildAll = 0;
    std::int32_t countedOpen = 0;  // counted in the Casebook's count of open, not minimised windows
    std::int32_t slot = 0;
    std::uint32_t creationTime = 0;  // seconds since 1970; the analysis' identifier in links and files
    std::array<VariableEntry, kVariableTableSize> variableTable;
    std::array<VariableEntry, kColumnTableSize> columnTable;
    VariableEntry exclusionEntry;  // flags: 1 = the row is left out of the fit
    VariableEntry selectionEntry;  // numbers: 0 = the row is left out of the analysis
    VariableEntry labelEntry;     // the point-label variable
    VariableEntry brushEntry;     // the brushing variable
    std::int32_t procCode = 0;
    std::int32_t lengthChangedAtSetup = 0;
    std::int32_t tabularItemCount = 0;
    std::int32_t graphicalItemCount = 0;
    std::int32_t rowsAtSetup = 0;
    // A data error found by the computation: item 1 is built alone and the others show 1101.
    std::int32_t errorMessageId = 0;
    std::int32_t sortedFlag = 0;         // the sort index holds a valid ordering
    std::int32_t keepScaling = 0;        // the next graph builds reload the stored graph elements
    std::vector<std::int32_t> sortIndex;  // row indexes from 0 in sorted order; empty when none
    std::array<std::int32_t, kOptionBlock1Size> optionBlock1{};
    std::array<std::int32_t, kOptionBlock2Size> optionBlock2{};  // partly one word per item
    // Block 2 read as doubles where an analysis keeps its double options (confidence levels,
    // class limits, ...): value i lies in words 2i and 2i + 1. Throws std::out_of_range past
    // the block.
    double optionValue(int index) const
    {
        double value = 0.0;
        std::memcpy(&value, optionBlock2.data() + optionValueWord(index), sizeof value);
        return value;
    }
    void setOptionValue(int index, double value)
    {
        std::memcpy(optionBlock2.data() + optionValueWord(index), &value, sizeof value);
    }
    alignas(double) std::array<std::byte, kResultsAreaSize> resultsArea{};
    // The point marks of the graphics engine's locate and brushing: one 16-bit mark per data row
    // (nonzero = marked); empty when none.
    std::vector<std::int16_t> resultBlock;
    std::int32_t pointMarkFlag = 0;  // at least one row is marked
    std::int32_t pointMarkCount = 0;  // rows the marks cover
    std::int32_t toolMode = 0;       // 0 none, 1 identify and locate, 2 brushing, 3 rotation
    std::int32_t locatedRow = 0;     // 1-based, 0 none
    std::string locatedLabel;
    std::int32_t brushPosition = 0;  // upper percentage * 1000 + lower percentage
    std::int32_t columnCount = 0;
    std::int32_t variableCount = 0;
    std::array<std::int32_t, kPaneCount> graphNumbers{};  // of graph items 8..14, 0 none
    std::array<std::unique_ptr<PaneGraphRecord>, kPaneCount> paneGraphRecords;
    std::array<std::string, kPaneCount> textBlocks;  // stored texts of items 1..7
    std::array<std::int32_t, kPaneCount> longestLineLengths{};
    std::array<std::int32_t, kPaneCount> lineCounts{};
    std::int32_t pendingRestore = 0;     // reopened from a Casebook, computed when first restored
    std::int32_t released = 0;           // data, texts and graphs released while minimised
    std::int32_t recomputeRequested = 0;  // a recompute arrived while the restore was pending
    // What a pane builder leaves for the interpretive text just before it asks for its paragraph:
    // counts, codes and flags here, test statistics, P-values and limits below.
    std::array<std::int32_t, kPaneResultCount> paneResults{};
    std::array<double, kPaneResultCount> paneResultDoubles{};
    std::string userTitle;                 // the window title chosen for the analysis; empty when none
    std::int32_t tabularOptionsMask = 0;   // bit i - 1: text item i has an options dialog
    std::int32_t graphicalOptionsMask = 0;  // bit i - 8: graph item i has one

protected:
    CProcDoc() = default;

private:
    static std::size_t optionValueWord(int index)
    {
        static_assert(sizeof(double) == 2 * sizeof(std::int32_t));
        if (index < 0 || index >= kOptionBlock2Size / 2)
            throw std::out_of_range("option value index");
        return 2 * static_cast<std::size_t>(index);
    }
};

inline CProcDoc::~CProcDoc() = default;

}  // namespace records
