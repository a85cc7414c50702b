#pragma once

// The program's own data files: which kind a path names, the directory of columns with its
// 80- and 368-byte entries, the object numbers of directory, experiment and columns, and the
// name of the companion file that keeps a sheet's links.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "records/column_record.h"
#include "records/export.h"

namespace gridell {

// File kinds, decided by the extension alone.
enum DataFileKind : int {
    kFileKD = 1,
    kFileTqf = 2,
    kFileDbase = 3,
    kFileLotus = 4,
    kFileDif = 5,
    kFileText = 6,
    kFileLmf = 9,
    kFileKDX = 11,
    kFileWorkbook = 12,
    kFileKD3 = 13,
};

inline constexpr int kShortEntryLength = 80;
inline constexpr int kLongEntryLength = 368;
inline constexpr std::string_view kDirectoryTag = "FDIRECTORY V6.0";
inline constexpr int kSaveStampLength = 15;

// Object numbers.
inline constexpr int kDirectoryObject = 1;
inline constexpr int kFirstColumnObject = 2;
inline constexpr int kExperimentObjects = 10;
inline constexpr int kExperimentDirectoryObject = 11;
inline constexpr int kRunNumberObject = 12;
inline constexpr int kExperimentFirstColumnObject = 13;

// A path of the sheet (Windows-1252) as the file system names it.
ORVAN_EXPORT std::filesystem::path fileSystemPath(std::string_view path);

// Why a file that could not be opened for reading could not: the message of a file that does
// not exist or may not be read, otherwise the fallback message.
ORVAN_EXPORT int openFailureMessage(std::string_view path, int fallbackId);

// The extension after the file name's last ".", empty when there is none.
ORVAN_EXPORT std::string_view fileExtension(std::string_view path);
ORVAN_EXPORT int fileKindOf(std::string_view path);
// A path whose last three characters are ".kd" in any case gets 80-byte entries.
ORVAN_EXPORT bool usesShortEntries(std::string_view path);
// The companion file of a data path: the last character "3" becomes "K", any other gets an
// "L" appended; empty for a path ending in "X" or "x", which has none.
ORVAN_EXPORT std::string companionFileName(std::string_view path);

// Directory entries, each of the entry length.
ORVAN_EXPORT std::string makeDirectoryEntry(int length, std::string_view saveStamp);
ORVAN_EXPORT std::string makeExperimentEntry(int length, std::string_view shortName, std::string_view saveStamp);
ORVAN_EXPORT std::string makeColumnEntry(const records::ColumnRecord& record, int rows, int length,
                                         std::string_view saveStamp);

// Fills name, display width, format and type letters, save date and time, comment and (long
// entries) formula from a column entry of 80 or more bytes. An unknown format letter reads as
// "N"; storage and dimensions come from the column's object, not from here.
ORVAN_EXPORT void readColumnEntry(std::string_view entry, bool longEntry, records::ColumnRecord& record);

}  // namespace gridell
