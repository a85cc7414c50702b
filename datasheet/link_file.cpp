/*
 * Turns links into the bytes of the companion file and back. linkRecordBytes and linkRecordFrom
 * are mirror images over the same offsets and the same wordsOf list, so a change of layout made
 * there reaches both. readCompanionFile and companionFileBytes handle the count in front and the
 * records back to back behind it.
 */
#include "datasheet/link_file.h"

#include <algorithm>
#include <cstring>

#include "datasheet/block_file.h"

namespace gridell {
namespace {

// Each part starts where the one before it ends: three texts of 81 bytes reach 243, the prefix of
// 33 reaches 276, and eight words of 4 bytes fill the record to 308.
constexpr std::size_t kServer = 0;
constexpr std::size_t kTopic = 81;
constexpr std::size_t kItem = 162;
constexpr std::size_t kPrefix = 243;
constexpr std::size_t kWords = 276;

template <std::size_t N>
void copyOut(std::span<std::byte> bytes, std::size_t at, const std::array<char, N>& field)
{
    std::memcpy(bytes.data() + at, field.data(), N);
}

template <std::size_t N>
void copyIn(std::span<const std::byte> bytes, std::size_t at, std::array<char, N>& field)
{
    std::memcpy(field.data(), bytes.data() + at, N);
    field.back() = '\0';  // stored texts are NUL-terminated; a damaged one is cut here
}

// The order here is the order in the file. The pointers lead into link, which must outlive them.
std::array<std::int32_t*, 8> wordsOf(LinkRecord& link)
{
    return {&link.firstSheetColumn, &link.columnCount,       &link.firstSheetRow, &link.rowCount,
            &link.firstSourceRow,   &link.firstSourceColumn, &link.conversation,  &link.manualUpdate};
}

}  // namespace

std::array<std::byte, kLinkRecordSize> linkRecordBytes(const LinkRecord& link)
{
    std::array<std::byte, kLinkRecordSize> bytes{};
    copyOut(bytes, kServer, link.serverName);
    copyOut(bytes, kTopic, link.topicName);
    copyOut(bytes, kItem, link.itemText);
    copyOut(bytes, kPrefix, link.referencePrefix);
    // wordsOf needs a record it could write to, hence the copy.
    LinkRecord copy = link;
    const auto words = wordsOf(copy);
    for (std::size_t i = 0; i < words.size(); ++i)
        putInt32(std::span(bytes).subspan(kWords), i, *words[i]);
    return bytes;
}

LinkRecord linkRecordFrom(std::span<const std::byte, kLinkRecordSize> bytes)
{
    LinkRecord link;
    copyIn(bytes, kServer, link.serverName);
    copyIn(bytes, kTopic, link.topicName);
    copyIn(bytes, kItem, link.itemText);
    copyIn(bytes, kPrefix, link.referencePrefix);
    MemoryBytes words(bytes.subspan(kWords));
    // The words span holds exactly 32 bytes, so each of the eight reads lies inside it and its
    // result is dereferenced without a test.
    const auto fields = wordsOf(link);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = *readInt32(words, static_cast<std::int64_t>(4 * i));
    link.conversation = 0;
    return link;
}

std::vector<LinkRecord> readCompanionFile(const std::filesystem::path& file, int room)
{
    std::vector<LinkRecord> links;
    const auto source = openFileBytes(file);
    if (!source)
        return links;
    const auto count = readInt32(*source, 0);
    if (!count || *count < 0)
        return links;
    // A count of 25 with room for 10 reads 10 links; a negative room reads none.
    const int wanted = std::min(*count, std::max(room, 0));
    for (int i = 0; i < wanted; ++i) {
        std::array<std::byte, kLinkRecordSize> bytes;
        if (!source->read(4 + static_cast<std::int64_t>(i) * kLinkRecordSize, bytes))
            return {};
        links.push_back(linkRecordFrom(bytes));
    }
    return links;
}

std::vector<std::byte> companionFileBytes(std::span<const LinkRecord> links)
{
    std::vector<std::byte> bytes(4 + links.size() * kLinkRecordSize);
    putInt32(bytes, 0, static_cast<std::int32_t>(links.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto record = linkRecordBytes(links[i]);
        std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(4 + i * kLinkRecordSize));
    }
    return bytes;
}

}  // namespace gridell
