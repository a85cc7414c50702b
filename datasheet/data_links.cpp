/*
 * Keeps blocks of sheet cells filled from ranges in other programs over DDE conversations.
 * PasteLink takes a link from the clipboard or a restored one through ConnectLink, SizeLink, a
 * check for overlaps and, if it is automatic, RequestLinkData and StartAdvise. Later changes
 * arrive in DdeCallback, which looks the item up among the advise entries and hands the text to
 * WriteLinkData. The entries name links by their index in the sheet's list, so removing a link or
 * changing its source range is followed by RebuildAdviseEntries. The two dialogs at the end update
 * and change links through the same steps.
 */
#include "datasheet/data_links.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_editing.h"
#include "datasheet/sheet_messages.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"

namespace gridell {

namespace {

constexpr int kTooManyLinks = 1207;
constexpr int kUnusableLink = 1208;
constexpr int kItemUnreadable = 1209;
constexpr int kBeyondLastColumn = 1210;
constexpr int kChangedTextWrong = 1217;
constexpr int kChangedRangeTooWide = 1218;
constexpr int kConversationEnded = 1301;
constexpr int kNoConversation = 1311;
constexpr int kRemoveLink = 1400;
constexpr int kMostSheetColumns = 256;
// A linked cell's text turns its column into characters of this length.
constexpr int kLinkedTextLength = 70;

struct LinkState {
    std::vector<AdviseEntry> advise;
    int rememberedConnection = 0;
};

LinkState& linkState()
{
    static LinkState state;
    return state;
}

std::string fieldText(const auto& field)
{
    return std::string(field.data(), ::strnlen(field.data(), field.size()));
}

// Cuts a text to N - 1 characters, so that a null always ends the field; the fill wipes the rest
// of a longer old text.
template <std::size_t N> void setField(std::array<char, N>& field, std::string_view text)
{
    field.fill('\0');
    std::copy_n(text.data(), std::min(text.size(), N - 1), field.data());
}

std::vector<LinkRecord>& links()
{
    return dataSheet().links;
}
// The list can be one longer than the count: PasteLink works on a link at the end of the list and
// counts it only when it is accepted. Loops over linkCount() then leave it out.
int linkCount()
{
    return std::min<int>(dataSheet().linkCount, static_cast<int>(links().size()));
}

// Up to 5 digits at the position; advances it.
std::optional<int> readNumber(std::string_view text, std::size_t& at)
{
    // Five digits keep the value at 99999 or less, far inside an int. On failure the position may
    // already have moved, so the callers give up the whole item.
    std::size_t digits = 0;
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        if (++digits > 5)
            return std::nullopt;
        value = value * 10 + (text[at++] - '0');
    }
    return digits == 0 ? std::nullopt : std::optional<int>(value);
}

// One or two column letters, A = 1, AA = 27.
std::optional<int> readColumnLetters(std::string_view text, std::size_t& at)
{
    // Base 26 without a zero digit: "AB" gives 1 * 26 + 2 = 28, and two letters reach 702.
    int value = 0;
    int letters = 0;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) {
        if (++letters > 2)
            return std::nullopt;
        value = value * 26 + (std::toupper(static_cast<unsigned char>(text[at++])) - 'A' + 1);
    }
    return letters == 0 ? std::nullopt : std::optional<int>(value);
}

bool expect(std::string_view text, std::size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// The inverse of readColumnLetters, for columns 1 to 702. Subtracting 1 first makes the last
// letter come out right: 52 gives 51 / 26 = 1 for A and 51 % 26 = 25 for Z, so AZ.
std::string columnLetters(int column)
{
    if (column <= 26)
        return std::string(1, static_cast<char>('A' + column - 1));
    return {static_cast<char>('A' + (column - 1) / 26 - 1), static_cast<char>('A' + (column - 1) % 26)};
}

bool isExcel(const LinkRecord& link)
{
    return fieldText(link.serverName) == "Excel";
}
bool isQpw(const LinkRecord& link)
{
    return fieldText(link.serverName) == "QPW";
}

int lastSheetColumn(const LinkRecord& link)
{
    return link.firstSheetColumn + link.columnCount - 1;
}

bool contains(const LinkRecord& link, int column, int row)
{
    return column >= link.firstSheetColumn && column <= lastSheetColumn(link) && row >= link.firstSheetRow &&
           row <= link.lastSheetRow();
}

void lockLink(const LinkRecord& link, int lock)
{
    if (link.columnCount > 0 && link.rowCount > 0)
        tobrin::NTSSSetLockRange(link.firstSheetColumn, link.firstSheetRow, lastSheetColumn(link), link.lastSheetRow(),
                                 lock);
}

// A link takes one advise entry per column. Callers add the new width of the link in question
// themselves, so its old width is left out; -1 leaves out none.
int entriesOtherThan(int skipped)
{
    int count = 0;
    for (int k = 0; k < linkCount(); ++k)
        if (k != skipped)
            count += links()[static_cast<std::size_t>(k)].columnCount;
    return count;
}

} // namespace

std::string linkText(const LinkRecord& link)
{
    return fieldText(link.serverName) + "|" + fieldText(link.topicName) + "!" + fieldText(link.itemText);
}

const std::vector<AdviseEntry>& adviseEntries()
{
    return linkState().advise;
}

// Walks one position through the text, part by part; a part that does not match ends the parse.
// Three notations are read: R1C1:R10C2 for Excel, A:$A$1..$C$10 for QPW and A:A1..A:C10 for 123W.
std::optional<LinkItem> ParseLinkItem(std::string_view service, std::string_view item)
{
    LinkItem parsed;
    std::size_t at = 0;
    if (service == "Excel") {
        // R1C1:R10C2, whatever the two letters.
        const auto part = [&](int& row, int& column) {
            if (at >= item.size() || !std::isalpha(static_cast<unsigned char>(item[at])))
                return false;
            ++at;
            auto r = readNumber(item, at);
            if (!r || at >= item.size() || std::isdigit(static_cast<unsigned char>(item[at])))
                return false;
            ++at;
            auto c = readNumber(item, at);
            if (!c)
                return false;
            row = *r;
            column = *c;
            return true;
        };
        if (!part(parsed.firstRow, parsed.firstColumn) || at >= item.size())
            return std::nullopt;
        ++at; // the separator
        if (!part(parsed.lastRow, parsed.lastColumn) || parsed.lastColumn > kMostSheetColumns)
            return std::nullopt;
    } else if (service == "QPW") {
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        // Kept with its colon, since MakeAdviseItem puts it back in front of the range.
        parsed.prefix = std::string(item.substr(0, colon + 1));
        at = colon + 1;
        const auto part = [&](int& row, int& column) {
            if (!expect(item, at, '$'))
                return false;
            auto c = readColumnLetters(item, at);
            if (!c || !expect(item, at, '$'))
                return false;
            auto r = readNumber(item, at);
            if (!r)
                return false;
            row = *r;
            column = *c;
            return true;
        };
        // Two separator characters have to follow, as the two dots in $A$1..$C$10; their kind is
        // not checked.
        if (!part(parsed.firstRow, parsed.firstColumn) || at + 2 > item.size())
            return std::nullopt;
        at += 2;
        if (!part(parsed.lastRow, parsed.lastColumn))
            return std::nullopt;
    } else if (service == "123W") {
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        at = colon + 1;
        auto c = readColumnLetters(item, at);
        auto r = c ? readNumber(item, at) : std::nullopt;
        if (!r || at + 4 > item.size())
            return std::nullopt;
        // For A:B2..A:D9 this steps over "..A:", leaving D9 to be read: rows 2 to 9, columns 2 to
        // 4.
        at += 4; // two separators and the second sheet prefix
        auto c2 = readColumnLetters(item, at);
        auto r2 = c2 ? readNumber(item, at) : std::nullopt;
        if (!r2)
            return std::nullopt;
        parsed = {*r, *c, *r2, *c2, {}};
    } else {
        return std::nullopt;
    }
    // Refusing a reversed range guarantees the callers at least one row and one column.
    if (parsed.lastRow < parsed.firstRow || parsed.lastColumn < parsed.firstColumn)
        return std::nullopt;
    return parsed;
}

// Names one source column over all rows of the link; the column is an offset from 0. With first
// source column 2, offset 1 and rows 1 to 10 an Excel link gives R1C3:R10C3. DdeCallback finds its
// entry by comparing this text exactly, so the format must be the one the program sends back.
std::string MakeAdviseItem(const LinkRecord& link, int column)
{
    const int d = link.firstSourceColumn + column;
    const long first = link.firstSourceRow;
    const long last = link.firstSourceRow + link.rowCount - 1;
    char buffer[200];
    if (isExcel(link)) {
        const char rowLetter = link.referencePrefix[0];
        const char columnLetter = link.referencePrefix[1];
        std::snprintf(buffer, sizeof buffer, "%c%ld%c%d:%c%ld%c%d", rowLetter, first, columnLetter, d, rowLetter, last,
                      columnLetter, d);
        return buffer;
    }
    const std::string letters = columnLetters(d);
    if (isQpw(link)) {
        std::snprintf(buffer, sizeof buffer, "$%s$%ld..$%s$%ld", letters.c_str(), first, letters.c_str(), last);
        return fieldText(link.referencePrefix) + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%s%ld..%s%ld", letters.c_str(), first, letters.c_str(), last);
    return buffer;
}

// Entries hold a link's index and a copy of its first cell, so they are built anew from the whole
// list instead of patched. PasteLink and the change dialog check the total of columns beforehand;
// the limit here is a second stop.
void RebuildAdviseEntries()
{
    auto& advise = linkState().advise;
    advise.clear();
    for (int k = 0; k < linkCount(); ++k) {
        const LinkRecord& link = links()[static_cast<std::size_t>(k)];
        for (int c = 0; c < link.columnCount && static_cast<int>(advise.size()) < kMostAdviseEntries; ++c)
            advise.push_back({MakeAdviseItem(link, c), link.firstSheetColumn + c, link.firstSheetRow,
                              link.firstSourceColumn + c, k});
    }
}

// Leaves a conversation number in the link, or 0 with the link turned manual and a message shown.
void ConnectLink(LinkRecord& link)
{
    // Advise data and ends of conversations come back to the sheet.
    platform::setConversationCallback(DdeCallback);
    const std::string service = fieldText(link.serverName);
    std::string topic = fieldText(link.topicName);
    int conversation = platform::connectConversation(service, topic);
    if (!conversation && service == "Excel") {
        // A topic naming a sheet of a workbook: the workbook's path.
        const std::size_t open = topic.find('[');
        const std::size_t close = topic.find(']', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && close != std::string::npos) {
            // C:\[Book1.xls]Sheet1 becomes C:\Book1.xls. The shorter topic is stored even if the
            // second try fails, and it is the one the messages name.
            topic = topic.substr(0, open) + topic.substr(open + 1, close - open - 1);
            setField(link.topicName, topic);
            conversation = platform::connectConversation(service, topic);
        }
    }
    if (!conversation) {
        // An empty topic asks only whether the program answers at all; the test conversation is
        // closed at once and the result merely chooses the message.
        if (const int any = platform::connectConversation(service, ""); any) {
            platform::disconnectConversation(any);
            link.manualUpdate = 1;
            const int running = service == "QPW" ? 1302 : service == "Excel" ? 1303 : 1304;
            InformText(sheetString(running) + topic + sheetString(1313));
        } else {
            // No program is started from a name that came from the clipboard or a dialog.
            link.manualUpdate = 1;
            WarnFormatted(kNoConversation, {service, topic});
        }
    }
    link.conversation = conversation;
}

// Takes the range from the item text into the link and makes the sheet large enough for it.
// Returns 1, or 0 after a message. The record is already changed by the time the size is checked.
int SizeLink(int index, bool keepFirstCell)
{
    DataSheet& sheet = dataSheet();
    LinkRecord& link = links()[static_cast<std::size_t>(index)];
    if (!keepFirstCell)
        tobrin::NTSSGetActiveCell(link.firstSheetColumn, link.firstSheetRow);
    const auto item = ParseLinkItem(fieldText(link.serverName), fieldText(link.itemText));
    if (!item) {
        WarnById(kItemUnreadable);
        return 0;
    }
    link.rowCount = item->lastRow - item->firstRow + 1;
    link.columnCount = item->lastColumn - item->firstColumn + 1;
    link.firstSourceRow = item->firstRow;
    link.firstSourceColumn = item->firstColumn;
    // The letters of an Excel link are in the prefix before this call and must survive; a 123W
    // item takes no prefix.
    if (isQpw(link))
        setField(link.referencePrefix, item->prefix);
    else if (!isExcel(link))
        link.referencePrefix.fill('\0');
    // Checked before anything grows, so a refused link leaves the sheet's size alone.
    if (lastSheetColumn(link) > kMostSheetColumns || link.lastSheetRow() > kMaxRows) {
        WarnById(kBeyondLastColumn);
        return 0;
    }
    ColumnStore& columns = sheet.columns;
    if (columns.allocatedRows() < link.lastSheetRow())
        columns.setAllocatedRows(std::min(kMaxRows, std::max(link.lastSheetRow(), columns.allocatedRows())));
    while (columns.allocatedColumns() < lastSheetColumn(link))
        columns.appendDefaultColumn();
    columns.raiseCounts(lastSheetColumn(link), lastSheetColumn(link));
    columns.raiseRowCount(link.lastSheetRow());
    for (int c = link.firstSheetColumn; c <= lastSheetColumn(link); ++c) {
        const int record = columns.recordOf(c);
        if (record >= 0 && columns.record(record).dimensions[0] < link.lastSheetRow())
            columns.record(record).dimensions[0] = link.lastSheetRow();
    }
    columns.setModified(true);
    return 1;
}

// Splits the text of one source column into lines and writes them downward from firstRow. One
// value that does not suit the column's type turns the whole column into characters; a blank line
// clears its cell.
void WriteLinkData(std::string_view data, int column, int firstRow)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    if (!columns.sheetLoaded())
        return;
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (char c : data) {
        if (c == '\0')
            break;
        // The carriage return ends a line and the line feed is dropped, so "1\r\n2\r\n" gives two
        // lines.
        if (c == '\n')
            continue;
        if (c == '\r') {
            lines.push_back(line.substr(0, kLinkTextLength));
            line.clear();
            pending = false;
            continue;
        }
        line += c;
        pending = true;
    }
    // A last line without a carriage return still counts, while a text ending in one adds no empty
    // line: "1\r\n2" gives two lines, "1\r\n" one.
    if (pending)
        lines.push_back(line.substr(0, kLinkTextLength));
    const int record = columns.recordOf(column);
    if (record < 0)
        return;
    const char type = columns.record(record).typeLetter;
    if (type != 'C') {
        const bool fits = std::all_of(lines.begin(), lines.end(), [&](const std::string& each) {
            return IsBlankText(each) || ValidateCellText(each, type, columns.locale());
        });
        if (!fits) {
            ColumnRecord& changed = columns.record(record);
            changed.formatLetter = changed.typeLetter = 'C';
            changed.storageKind = records::kStoredCharacters;
            changed.dimensionCount = 2;
            changed.dimensions[1] = kLinkedTextLength;
            tobrin::NTSSSetTypeEdit(column, kLinkedTextLength);
        }
    }
    // Three lines from row 5 end at row 7. With no lines this is firstRow - 1, and the loop writes
    // nothing.
    const int lastRow = std::min(kMaxRows, firstRow + static_cast<int>(lines.size()) - 1);
    if (columns.allocatedRows() < lastRow)
        columns.setAllocatedRows(lastRow);
    for (int r = firstRow; r <= lastRow; ++r) {
        const std::string& text = lines[static_cast<std::size_t>(r - firstRow)];
        if (IsBlankText(text))
            tobrin::NTSSClearData(column, r);
        else
            tobrin::NTSSSetData(column, r, text);
    }
    columns.raiseRowCount(lastRow);
    if (columns.record(record).dimensions[0] < lastRow)
        columns.record(record).dimensions[0] = lastRow;
}

void RequestLinkData(int index)
{
    // A copy, so the record in use stays valid if the link list changes while a request is under
    // way.
    const LinkRecord link = links()[static_cast<std::size_t>(index)];
    for (int c = 0; c < link.columnCount; ++c)
        if (auto data = platform::requestItem(link.conversation, MakeAdviseItem(link, c)))
            WriteLinkData(*data, link.firstSheetColumn + c, link.firstSheetRow);
}

void StartAdvise(int index)
{
    const LinkRecord& link = links()[static_cast<std::size_t>(index)];
    for (int c = 0; c < link.columnCount; ++c)
        platform::startAdviseLoop(link.conversation, MakeAdviseItem(link, c));
}

// The item texts are built from the link again and have to equal those given to StartAdvise, so
// this must run before the link's source range or names change.
void StopAdvise(int index)
{
    const LinkRecord& link = links()[static_cast<std::size_t>(index)];
    for (int c = 0; c < link.columnCount; ++c)
        platform::stopAdviseLoop(link.conversation, MakeAdviseItem(link, c));
}

void DisconnectLink(int index)
{
    LinkRecord& link = links()[static_cast<std::size_t>(index)];
    platform::disconnectConversation(link.conversation);
    link.conversation = 0;
}

void RemoveLink(int index)
{
    DataSheet& sheet = dataSheet();
    if (index < 0 || index >= linkCount())
        return;
    // A manual link holds no conversation between updates. For an automatic one the advise loops
    // end first, because they need the conversation.
    if (links()[static_cast<std::size_t>(index)].manualUpdate == 0) {
        StopAdvise(index);
        DisconnectLink(index);
    }
    // Unlocks while the record still tells which cells it covers.
    lockLink(links()[static_cast<std::size_t>(index)], 0);
    links().erase(links().begin() + index);
    sheet.linkCount = std::min<int>(std::max(sheet.linkCount - 1, 0), static_cast<int>(links().size()));
    // Links behind the removed one move down by one index, which leaves the old entries pointing
    // at the wrong link.
    RebuildAdviseEntries();
}

void EndAllLinks()
{
    DataSheet& sheet = dataSheet();
    for (int k = 0; k < linkCount(); ++k) {
        StopAdvise(k);
        DisconnectLink(k);
    }
    sheet.links.clear();
    sheet.linkCount = 0;
    linkState().advise.clear();
}

// Adds one link, read from the clipboard or, without fromClipboard, already put at the end of the
// list by ReestablishLinks. Returns 1, or 0 with the new link dropped; older links removed on the
// way because of an overlap stay removed.
int PasteLink(bool fromClipboard)
{
    DataSheet& sheet = dataSheet();
    if (fromClipboard) {
        if (linkCount() >= kMostLinks) {
            WarnById(kTooManyLinks);
            return 0;
        }
        const auto data = platform::clipboardData(platform::kLinkMimeType);
        std::vector<std::string> parts;
        if (data) {
            std::size_t at = 0;
            // Three texts, each ended by a null, name the program, the topic and the item; a
            // missing last null is accepted.
            while (parts.size() < 3 && at < data->size()) {
                const std::size_t end = std::min(data->find('\0', at), data->size());
                parts.push_back(data->substr(at, end - at));
                at = end + 1;
            }
        }
        if (parts.size() != 3 || std::any_of(parts.begin(), parts.end(),
                                             [](const std::string& each) { return each.size() > kLinkTextLength; })) {
            WarnById(kUnusableLink);
            return 0;
        }
        LinkRecord link;
        setField(link.serverName, parts[0]);
        setField(link.topicName, parts[1]);
        setField(link.itemText, parts[2]);
        if (parts[0] == "Excel" && !parts[2].empty()) {
            // The two letters of its R1C1 notation, whatever they are.
            const std::size_t second = parts[2].find_first_not_of("0123456789", 1);
            link.referencePrefix[0] = parts[2][0];
            link.referencePrefix[1] = second == std::string::npos ? '\0' : parts[2][second];
        }
        link.manualUpdate = 0;
        tobrin::NTSSGetActiveCell(link.firstSheetColumn, link.firstSheetRow);
        const auto item = ParseLinkItem(parts[0], parts[2]);
        const int columns = item ? item->lastColumn - item->firstColumn + 1 : 0;
        // Tested before a conversation is opened, so an unusable link costs no contact with the
        // other program. -1 counts the columns of all present links.
        if (!item || link.firstSheetColumn + columns - 1 > kMostSheetColumns ||
            entriesOtherThan(-1) + columns > kMostAdviseEntries) {
            WarnById(kUnusableLink);
            return 0;
        }
        // Cuts records beyond the count, so the new link sits directly behind the counted ones.
        links().resize(static_cast<std::size_t>(linkCount()));
        links().push_back(link);
    }
    int index = static_cast<int>(links().size()) - 1;
    if (index < 0)
        return 0;
    // Holds index by reference and so still disconnects the right link after the loop below has
    // lowered it.
    const auto drop = [&] {
        DisconnectLink(index);
        links().pop_back();
        return 0;
    };
    ConnectLink(links()[static_cast<std::size_t>(index)]);
    // A pasted link goes to the active cell, a restored one stays at its stored cell.
    if (!SizeLink(index, !fromClipboard))
        return drop();
    if (entriesOtherThan(index) + links()[static_cast<std::size_t>(index)].columnCount > kMostAdviseEntries) {
        WarnById(kTooManyLinks);
        return drop();
    }
    // Looks for older links that cover the new link's first cell. After a removal the next link
    // slides into place k, so k stays, and the new link itself moves down by one.
    for (int k = 0; k < std::min(index, linkCount());) {
        const LinkRecord& newLink = links()[static_cast<std::size_t>(index)];
        if (!contains(links()[static_cast<std::size_t>(k)], newLink.firstSheetColumn, newLink.firstSheetRow)) {
            ++k;
            continue;
        }
        if (SheetAskYesNo(kRemoveLink) != platform::kIdYes)
            return drop();
        RemoveLink(k);
        --index;
    }
    // From here on linkCount() includes the new link; the entries built next depend on it, and
    // they must be there before the advise loops can deliver data.
    sheet.linkCount = index + 1;
    RebuildAdviseEntries();
    LinkRecord& link = links()[static_cast<std::size_t>(index)];
    if (link.manualUpdate == 0 && link.conversation) {
        // WriteLinkData writes nothing while the sheet is not loaded.
        LoadSheetValues();
        RequestLinkData(index);
        StartAdvise(index);
    } else {
        link.manualUpdate = 1;
        // A manual link talks to its program only while it is updated.
        if (link.conversation)
            DisconnectLink(index);
    }
    if (sheet.columns.sheetLoaded())
        lockLink(link, 1);
    sheet.columns.setModified(true);
    return 1;
}

// Puts stored links back one at a time and returns how many were accepted. A stored conversation
// number means nothing now, so it is cleared. A link that fails drops itself, and the next one
// takes its place.
int ReestablishLinks(std::vector<LinkRecord> stored)
{
    int made = 0;
    for (LinkRecord& link : stored) {
        if (linkCount() >= kMostLinks)
            break;
        link.conversation = 0;
        links().resize(static_cast<std::size_t>(linkCount()));
        links().push_back(link);
        made += PasteLink(false);
    }
    return made;
}

// Asks about the links a change of cells would break and removes them on yes. Returns 1 when none
// is left in the way, or 0 at the first refusal; links removed before it stay removed.
int CheckLinkConflict(int mode, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (mode == 1) {
        lastRow = std::max(lastRow, firstRow);
        lastColumn = std::max(lastColumn, firstColumn);
    }
    const auto inside = [](int value, int first, int last) { return value >= first && value <= last; };
    for (int k = 0; k < linkCount();) {
        const LinkRecord& link = links()[static_cast<std::size_t>(k)];
        bool cut = false;
        switch (mode) {
        case 0:
            // At least one corner of the link lies in the range: a link over B2 to D4 is met by a
            // range D4 to F9 through its corner D4.
            cut = (inside(link.firstSheetColumn, firstColumn, lastColumn) ||
                   inside(lastSheetColumn(link), firstColumn, lastColumn)) &&
                  (inside(link.firstSheetRow, firstRow, lastRow) || inside(link.lastSheetRow(), firstRow, lastRow));
            break;
        case 1: {
            // A link wholly inside the range may stay, as may one outside it; a partial overlap
            // may not. Link columns 3 to 4 and range columns 4 to 6 in the same rows overlap, but
            // the link is not within, so it is cut.
            const bool overlaps = link.firstSheetColumn <= lastColumn && lastSheetColumn(link) >= firstColumn &&
                                  link.firstSheetRow <= lastRow && link.lastSheetRow() >= firstRow;
            const bool within = link.firstSheetColumn >= firstColumn && lastSheetColumn(link) <= lastColumn &&
                                link.firstSheetRow >= firstRow && link.lastSheetRow() <= lastRow;
            cut = overlaps && !within;
            break;
        }
        default:
            cut = contains(link, firstColumn, firstRow);
            break;
        }
        if (!cut) {
            ++k;
            continue;
        }
        if (SheetAskYesNo(kRemoveLink) != platform::kIdYes)
            return 0;
        RemoveLink(k);
    }
    return 1;
}

// Links that begin left of fromColumn stay. With fromColumn 3 and offset 2 a link at column 5 goes
// to 7; a move past the left edge stops at column 1.
void MoveLinkColumns(int fromColumn, int offset)
{
    for (int k = 0; k < linkCount(); ++k) {
        LinkRecord& link = links()[static_cast<std::size_t>(k)];
        if (link.firstSheetColumn >= fromColumn)
            link.firstSheetColumn = std::max(1, link.firstSheetColumn + offset);
    }
}

// Returns whether the event was taken: data for an item no entry knows gives false and leaves the
// sheet unmodified.
bool DdeCallback(platform::ConversationEvent event, int conversation, std::string_view item, std::string_view data)
{
    DataSheet& sheet = dataSheet();
    switch (event) {
    case platform::ConversationEvent::AdviseData: {
        if (item.size() > kLinkTextLength)
            return false;
        bool written = false;
        sheet.columns.lockRecords();
        // Conversation and item have to match together, since two links can use the same range
        // text in different programs or topics. The first match gets the data.
        for (const AdviseEntry& entry : linkState().advise)
            if (entry.link < linkCount() &&
                links()[static_cast<std::size_t>(entry.link)].conversation == conversation && entry.item == item) {
                WriteLinkData(data, entry.sheetColumn, entry.firstSheetRow);
                written = true;
                break;
            }
        sheet.columns.unlockRecords();
        if (written)
            sheet.columns.setModified(true);
        return written;
    }
    case platform::ConversationEvent::Disconnect:
        if (conversation == linkState().rememberedConnection) {
            linkState().rememberedConnection = 0;
            return true;
        }
        for (int k = 0; k < linkCount(); ++k)
            if (links()[static_cast<std::size_t>(k)].conversation == conversation)
                links()[static_cast<std::size_t>(k)].conversation = 0;
        InformById(kConversationEnded);
        return true;
    }
    return false;
}

namespace {

const platform::ResourceModule& adelmo()
{
    return platform::loadResourceModule("ADELMO");
}

// Changes one link, given by its index, which has to stay valid while the dialog is open.
class ChangeLinksDialog : public platform::Dialog {
public:
    explicit ChangeLinksDialog(int link) : Dialog(adelmo(), "ChangeLinks"), link_(link) {}

protected:
    bool onInitDialog() override
    {
        const bool result = Dialog::onInitDialog();
        const LinkRecord& link = links()[static_cast<std::size_t>(link_)];
        original_ = linkText(link);
        getDlgItem(1018)->setText(original_);
        getDlgItem(1017)->setText(original_);
        getDlgItem(1019)->setCheck(link.manualUpdate == 0 ? 1 : 0);
        return result;
    }
    void onHelp() override { platform::showHelp(6509, &adelmo()); }
    void onOK() override
    {
        const std::string text = getDlgItem(1017)->text();
        const bool automatic = getDlgItem(1019)->check() == 1;
        if (text != original_) {
            // The changed link is as the box says, or manual where its program did not answer
            // (which has been said): asking the program again would only say it twice.
            if (changeNames(text, automatic))
                endDialog(platform::kIdOk);
            return;
        }
        LinkRecord& link = links()[static_cast<std::size_t>(link_)];
        // Only the check box can have changed here. Switching to manual ends loops and
        // conversation; switching to automatic takes hold only if the program answers, otherwise
        // the link stays manual.
        if (link.manualUpdate == 0 && !automatic) {
            StopAdvise(link_);
            DisconnectLink(link_);
            link.manualUpdate = 1;
        } else if (link.manualUpdate == 1 && automatic) {
            ConnectLink(link);
            if (link.conversation) {
                RequestLinkData(link_);
                StartAdvise(link_);
                link.manualUpdate = 0;
            }
        }
        endDialog(platform::kIdOk);
    }

private:
    // Splits a text such as "Excel|Book1!R1C1:R10C2" at the bar and the next exclamation mark and
    // rebuilds the link from the parts. Returns false after a message, which keeps the dialog
    // open.
    bool changeNames(const std::string& text, bool automatic)
    {
        const std::size_t bar = text.find('|');
        const std::size_t bang = bar == std::string::npos ? std::string::npos : text.find('!', bar + 1);
        const std::string service = bar == std::string::npos ? std::string() : text.substr(0, bar);
        const std::string topic = bang == std::string::npos ? std::string() : text.substr(bar + 1, bang - bar - 1);
        const std::string item = bang == std::string::npos ? std::string() : text.substr(bang + 1);
        const auto parsed = ParseLinkItem(service, item);
        if (service.empty() || service.size() > 8 || topic.empty() || topic.size() > kLinkTextLength ||
            item.size() > kLinkTextLength || !parsed) {
            WarnById(kChangedTextWrong);
            return false;
        }
        LinkRecord& link = links()[static_cast<std::size_t>(link_)];
        const int columns = parsed->lastColumn - parsed->firstColumn + 1;
        // Tested before the old link is touched, so a refusal leaves it as it was. Its old columns
        // are left out of the sum, as the new ones replace them.
        if (entriesOtherThan(link_) + columns > kMostAdviseEntries ||
            link.firstSheetColumn + columns - 1 > kMostSheetColumns) {
            WarnById(kChangedRangeTooWide);
            return false;
        }
        // The old loops are stopped while the record still holds the names and range they were
        // started with.
        if (link.manualUpdate == 0) {
            StopAdvise(link_);
            DisconnectLink(link_);
        }
        setField(link.serverName, service);
        setField(link.topicName, topic);
        setField(link.itemText, item);
        if (service == "Excel" && !item.empty()) {
            const std::size_t second = item.find_first_not_of("0123456789", 1);
            link.referencePrefix[0] = item[0];
            link.referencePrefix[1] = second == std::string::npos ? '\0' : item[second];
        }
        link.manualUpdate = automatic ? 0 : 1;
        // The old cells are unlocked first, because SizeLink overwrites the range.
        lockLink(link, 0);
        if (!SizeLink(link_, true))
            return false;
        // Entries come before the conversation, so that data arriving from the new loops finds its
        // cells.
        RebuildAdviseEntries();
        ConnectLink(link);
        // A manual link fetches its data once and closes the conversation; an automatic one keeps
        // it for the advise loops.
        if (link.conversation) {
            RequestLinkData(link_);
            if (link.manualUpdate == 0)
                StartAdvise(link_);
            else
                DisconnectLink(link_);
        }
        RelockCells();
        return true;
    }

    int link_;
    std::string original_;
};

// Line k of list 1014 stands for link k, so the order of the list must not differ from that of the
// links.
class LinksDialogWindow : public platform::Dialog {
public:
    LinksDialogWindow() : Dialog(adelmo(), "Links") {}

protected:
    bool onInitDialog() override
    {
        const bool result = Dialog::onInitDialog();
        for (int k = 0; k < linkCount(); ++k)
            getDlgItem(1014)->addString(linkText(links()[static_cast<std::size_t>(k)]));
        if (linkCount() > 0)
            getDlgItem(1014)->setCurSel(0);
        selected_ = 0;
        return result;
    }
    void onHelp() override { platform::showHelp(6554, &adelmo()); }
    // Control 1014 is the list, 1015 updates a manual link once and 1016 opens the change dialog.
    void onCommand(int id, platform::Notification code) override
    {
        if (id == 1014 &&
            (code == platform::Notification::SelChange || code == platform::Notification::DoubleClicked)) {
            selected_ = getDlgItem(1014)->curSel();
        } else if (id == 1015 && code == platform::Notification::Clicked) {
            if (selected_ < 0 || selected_ >= linkCount())
                return;
            LinkRecord& link = links()[static_cast<std::size_t>(selected_)];
            // An automatic link gets its data through its advise loops.
            if (link.manualUpdate == 0)
                return;
            ConnectLink(link);
            if (link.conversation) {
                RequestLinkData(selected_);
                DisconnectLink(selected_);
            }
        } else if (id == 1016 && code == platform::Notification::Clicked) {
            if (selected_ < 0 || selected_ >= linkCount())
                return;
            // Replacing the line moves the list's selection, which the list reports as the user's.
            const int changed = selected_;
            ChangeLinksDialog change(changed);
            if (change.doModal() == platform::kIdOk) {
                platform::DialogItem* list = getDlgItem(1014);
                list->deleteString(changed);
                list->insertString(changed, linkText(links()[static_cast<std::size_t>(changed)]));
                list->setCurSel(changed);
                selected_ = changed;
            }
        }
    }

private:
    int selected_ = 0;
};

} // namespace

void LinksDialog()
{
    LinksDialogWindow dialog;
    dialog.doModal();
}

} // namespace gridell
