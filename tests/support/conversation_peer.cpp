/*
 * Serves a sparse table of cells as text to clients of the conversation layer, registered under
 * its service name from construction to destruction. An item names a range of cells, which is
 * parsed anew for each request, advise and change. A changed cell is stored first and then pushed
 * to the advised items that cover it, with the same text that a request would return.
 */
#include "tests/support/conversation_peer.h"

#include <cstdio>

namespace orvan::test {

namespace {

struct Range {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// All eight parts must be there: "R1C2:R5C2" gives rows 1 to 5 of column 2, while a single cell
// such as "R1C2" gives nothing.
std::optional<Range> parseRange(std::string_view item)
{
    Range range;
    const std::string text(item);
    char r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (std::sscanf(text.c_str(), "%c%d%c%d:%c%d%c%d", &r1, &range.firstRow, &c1, &range.firstColumn, &r2,
                    &range.lastRow, &c2, &range.lastColumn) != 8)
        return std::nullopt;
    return range;
}

} // namespace

ConversationPeer::ConversationPeer(std::string service, std::string topic)
    : service_(std::move(service)), topic_(std::move(topic))
{
    platform::registerService(service_, this);
}

ConversationPeer::~ConversationPeer()
{
    platform::unregisterService(service_);
}

void ConversationPeer::setCell(int row, int column, std::string text)
{
    cells_[{row, column}] = std::move(text);
}

void ConversationPeer::changeCell(int row, int column, std::string text)
{
    setCell(row, column, std::move(text));
    // The loop runs over a copy, so it stays valid if an advise starts or stops while data is
    // being posted.
    for (const std::string& item : std::set<std::string>(advised_)) {
        const auto range = parseRange(item);
        if (range && row >= range->firstRow && row <= range->lastRow && column >= range->firstColumn &&
            column <= range->lastColumn)
            platform::postAdvise(service_, topic_, item, *request(topic_, item));
    }
}

bool ConversationPeer::acceptsTopic(std::string_view topic)
{
    // An empty topic is accepted too, as one that names none in particular.
    return topic.empty() || topic == topic_;
}

std::optional<std::string> ConversationPeer::request(std::string_view topic, std::string_view item)
{
    const auto range = parseRange(item);
    if (topic != topic_ || !range)
        return std::nullopt;
    // Refused requests are not counted.
    ++requests_;
    std::string text;
    for (int row = range->firstRow; row <= range->lastRow; ++row) {
        for (int column = range->firstColumn; column <= range->lastColumn; ++column) {
            if (column > range->firstColumn)
                text += '\t';
            // A cell never set reads as empty but keeps its place: a and b above an empty cell and
            // d give "a\tb\r\n\td\r\n".
            const auto found = cells_.find({row, column});
            text += found == cells_.end() ? std::string() : found->second;
        }
        text += "\r\n";
    }
    return text;
}

bool ConversationPeer::adviseStart(std::string_view topic, std::string_view item)
{
    if (topic != topic_ || !parseRange(item))
        return false;
    advised_.insert(std::string(item));
    return true;
}

void ConversationPeer::adviseStop(std::string_view /*topic*/, std::string_view item)
{
    advised_.erase(std::string(item));
}

} // namespace orvan::test
