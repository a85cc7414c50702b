#pragma once

// The Casebook file's bytes: a 1056-byte header with a flat directory of sections, then the
// sections, each a 20-byte header and its payload. Section 1 names the data file, the
// launching commands and the Pinboard file, section 2 holds the Casebook's text, section 3 the
// item counts of the saved analyses, and one further section per analysis its inputs, options,
// pane settings and excluded rows. Written as version 8, read from version 3 on.
//
// Plain values in, bytes out, and back: no window, document or record of the program is
// touched here. The reader checks the whole file before it hands anything back, so that a
// truncated or damaged file is refused as a whole and nothing half-read reaches a Casebook.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/export.h"
#include "records/pane_graph_record.h"

namespace orvan {

inline constexpr int kOldestCasebookVersion = 3;
inline constexpr int kCasebookVersion = 8;
inline constexpr int kCasebookExpressionLength = 64;
inline constexpr int kCasebookPathLength = 260;

// The fields of one analysis that a Casebook keeps.
struct SavedAnalysis {
    std::int32_t variableCount = 0;
    std::int32_t columnCount = 0;
    std::array<std::string, records::kVariableTableSize> variables;
    std::array<std::string, records::kColumnTableSize> columns;
    std::string selection;
    std::string label;
    std::string brush;
    std::int32_t viewsCreated = 0;
    std::array<std::int32_t, records::kPaneCount> textPaneItem{};
    std::array<std::int32_t, records::kPaneCount> graphPaneItem{};
    std::int32_t procCode = 0;
    std::int32_t tabularItemCount = 0;
    std::int32_t graphicalItemCount = 0;
    std::int32_t activeItem = 0;
    std::array<std::int32_t, records::kOptionBlock1Size> optionBlock1{};
    std::array<std::int32_t, records::kOptionBlock2Size> optionBlock2{};
    // The stored fields of each graph pane's record with its element blocks; the window, the
    // line blocks, the engine words and the row count are not kept.
    std::array<records::PaneGraphRecord, records::kPaneCount> panes;
    std::string title;                      // blanks trimmed; empty when none
    std::uint32_t creationTime = 0;         // versions 7 and 8
    std::vector<std::int32_t> excludedRows; // one flag per data row; empty when none
};

struct CasebookContents {
    int version = kCasebookVersion;
    std::string dataFilePath;
    std::array<std::int32_t, records::kAnalysisSlotCount> launchCommands{};
    std::string pinboardPath; // empty in files before version 8
    std::string text;
    std::vector<SavedAnalysis> analyses;
};

// The whole file, version 8. Texts longer than their fields are cut.
ORVAN_EXPORT std::vector<std::byte> writeCasebookBytes(const CasebookContents& contents);

// The version the file's tag names (3 to 8), or nullopt when the bytes are no Casebook.
ORVAN_EXPORT std::optional<int> casebookVersion(std::span<const std::byte> bytes);

// The offset of a section's 20-byte header (sections count from 1), from the directory;
// nullopt when the file has no such section or it lies outside the file.
ORVAN_EXPORT std::optional<std::int64_t> findCasebookSection(std::span<const std::byte> bytes, int section);

// The whole file, every count checked against its limit and the bytes there are; nullopt when
// anything is out of place. Files of versions 3 to 6 come back with their old variable
// layouts converted.
ORVAN_EXPORT std::optional<CasebookContents> readCasebookBytes(std::span<const std::byte> bytes);

// Each number a graph pane's block stores for a file of the version, in file order: `word` for
// each four-byte integer, `real` for each double, the fixed fields' and then those of the element
// blocks the pane holds (characters and the blocks' counts aside). The reader and the writer go
// through the same fields.
ORVAN_EXPORT void forEachStoredPaneNumber(records::PaneGraphRecord& pane, int version,
                                          const std::function<void(std::int32_t&)>& word,
                                          const std::function<void(double&)>& real);

} // namespace orvan
