#pragma once

// The bytes of a Pinboard file: the linked Casebook's path, the pages and the items, each graph
// item with its graph's counts, settings and sections. The file has no signature of its own, so
// the reader checks every count and length against the bytes that remain and refuses the whole
// file on the first that does not fit; nothing is taken from a file it refuses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/export.h"
#include "records/graph_record.h"
#include "records/graph_settings.h"
#include "shell/pinboard_model.h"

namespace orvan {

inline constexpr int kPinboardPageBytes = 380;
inline constexpr int kPinboardItemHeaderBytes = 36;
inline constexpr int kPinboardSettingsBytes = 2096;
// Larger files are refused before they are read; no Pinboard of 100 graphs comes near it.
inline constexpr std::uint64_t kLargestPinboardFile = 512ull << 20;
inline constexpr std::uint32_t kLongestPinboardPath = 4096;

struct PinboardGraphData {
    records::GraphSettings settings;
    records::GraphRecord record;
};

// A stored item; a graph item without graph data is one whose graph the engine no longer had.
struct PinboardFileItem {
    PinboardItem item;
    std::optional<PinboardGraphData> graph;
};

struct PinboardFileContents {
    std::string casebookPath;
    std::vector<PinboardPage> pages;
    std::vector<PinboardFileItem> items;
};

ORVAN_EXPORT std::vector<std::byte> writePinboardBytes(const PinboardFileContents& contents);

// The contents, or nothing with the reason in error.
ORVAN_EXPORT std::optional<PinboardFileContents> readPinboardBytes(std::span<const std::byte> bytes,
                                                                   std::string& error);

} // namespace orvan
