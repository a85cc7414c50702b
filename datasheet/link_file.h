#pragma once

// The companion file that keeps a data file's links to spreadsheet programs: a four-byte
// count, then one 308-byte link record per link.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "records/export.h"

namespace gridell {

inline constexpr int kMostLinks = 10;
inline constexpr std::size_t kLinkRecordSize = 308;

// One link, with the bytes the companion file stores.
struct LinkRecord {
    std::array<char, 81> serverName{};
    std::array<char, 81> topicName{};
    std::array<char, 81> itemText{};
    std::array<char, 33> referencePrefix{};
    std::int32_t firstSheetColumn = 0;
    std::int32_t columnCount = 0;
    std::int32_t firstSheetRow = 0;
    std::int32_t rowCount = 0;
    std::int32_t firstSourceRow = 0;
    std::int32_t firstSourceColumn = 0;
    std::int32_t conversation = 0;  // meaningless once stored
    std::int32_t manualUpdate = 1;

    // The last sheet row the link covers.
    std::int32_t lastSheetRow() const { return firstSheetRow + rowCount - 1; }
};

ORVAN_EXPORT std::array<std::byte, kLinkRecordSize> linkRecordBytes(const LinkRecord& link);
ORVAN_EXPORT LinkRecord linkRecordFrom(std::span<const std::byte, kLinkRecordSize> bytes);

// The links of a companion file, at most room of them; none when the file is missing or
// ends before the records it counts.
ORVAN_EXPORT std::vector<LinkRecord> readCompanionFile(const std::filesystem::path& file, int room = kMostLinks);
ORVAN_EXPORT std::vector<std::byte> companionFileBytes(std::span<const LinkRecord> links);

}  // namespace gridell
