#pragma once

// Links of sheet ranges to ranges of spreadsheet programs, kept over the conversation layer:
// the item notations of the three known services, pasting a link, the conversation, the
// values requested and advised, and the question before an edit cuts a link.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/link_file.h"
#include "platform/conversation.h"
#include "records/export.h"

namespace gridell {

inline constexpr int kMostAdviseEntries = 256;
inline constexpr std::size_t kLinkTextLength = 80;

// A linked range in a program's own notation.
struct LinkItem {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    std::string prefix; // "QPW": the page prefix up to and including its ":"
};

// One linked column's advise item.
struct AdviseEntry {
    std::string item;
    int sheetColumn = 0;
    int firstSheetRow = 0;
    int sourceColumn = 0;
    int link = 0;
};

// The item of "Excel", "QPW" or "123W"; nullopt when it does not parse.
ORVAN_EXPORT std::optional<LinkItem> ParseLinkItem(std::string_view service, std::string_view item);
// The advise item of the link's column (0-based index).
ORVAN_EXPORT std::string MakeAdviseItem(const LinkRecord& link, int column);
ORVAN_EXPORT const std::vector<AdviseEntry>& adviseEntries();

// Command 16 (from the clipboard) or, with the flag clear, the re-establishment of the
// last link of the table; 1 when the link was made.
ORVAN_EXPORT int PasteLink(bool fromClipboard);
// The links of an opened file, each connected again as a link made by hand would be; an
// automatic link whose program does not answer stays as a manual one. The number kept.
ORVAN_EXPORT int ReestablishLinks(std::vector<LinkRecord> stored);
ORVAN_EXPORT void ConnectLink(LinkRecord& link);
ORVAN_EXPORT int SizeLink(int link, bool keepFirstCell);
ORVAN_EXPORT void RequestLinkData(int link);
ORVAN_EXPORT void WriteLinkData(std::string_view data, int column, int firstRow);
ORVAN_EXPORT void StartAdvise(int link);
ORVAN_EXPORT void StopAdvise(int link);
ORVAN_EXPORT void DisconnectLink(int link);
ORVAN_EXPORT void RemoveLink(int link);
ORVAN_EXPORT void EndAllLinks();
ORVAN_EXPORT void RebuildAdviseEntries();

// Mode 0 delete, 1 insert, 2 edit of one cell: each link the change would cut is offered for
// removal (question 1400); 0 when the user keeps one.
ORVAN_EXPORT int CheckLinkConflict(int mode, int firstRow, int lastRow, int firstColumn, int lastColumn);

// Links whose first sheet column is at or after the column move by the offset (columns
// inserted or deleted before them).
ORVAN_EXPORT void MoveLinkColumns(int fromColumn, int offset);

// The conversation layer's callback of the sheet; true when it processed the event.
ORVAN_EXPORT bool DdeCallback(platform::ConversationEvent event, int conversation, std::string_view item,
                              std::string_view data);

// The links dialog and its change dialog.
ORVAN_EXPORT void LinksDialog();

// "service|topic!item" of a link.
ORVAN_EXPORT std::string linkText(const LinkRecord& link);

} // namespace gridell
