/*
 * Turns a data path into a file kind, a companion name or a failure message, and converts column
 * records to and from fixed-position text entries. The writers start from a blank string of the
 * full entry length and overwrite fields at set offsets, so what is not written stays blank. The
 * reader picks the same offsets apart again, which ties both sides together: an offset moved in
 * one must move in the other. Apart from the file system query behind the failure message, results
 * depend on the arguments alone.
 */
#include "datasheet/data_file_format.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include <unistd.h>

#include "platform/message_format.h"
#include "platform/text_encoding.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

struct KindByExtension {
    std::string_view extension;
    int kind;
};

constexpr std::array<KindByExtension, 13> kKinds{{
    {"KD", kFileKD},
    {"KD3", kFileKD3},
    {"KDX", kFileKDX},
    {"TQF", kFileTqf},
    {"LMF", kFileLmf},
    {"WKS", kFileLotus},
    {"WK1", kFileLotus},
    {"WR1", kFileLotus},
    {"WK3", kFileLotus},
    {"WK4", kFileLotus},
    {"DBF", kFileDbase},
    {"DIF", kFileDif},
    {"XLS", kFileWorkbook},
}};

// Folds ASCII letters only, so the result does not depend on the locale and bytes above 127
// compare exactly.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// Shorter text leaves the blanks behind it and longer text is cut at the field's length. The field
// must lie inside the entry, or the replacement would lengthen it or throw.
void put(std::string& entry, std::size_t position, std::string_view text, std::size_t length)
{
    const std::size_t used = std::min(text.size(), length);
    entry.replace(position, used, text.substr(0, used));
}

// Yields a shorter or empty view where the entry ends early, so truncated entries are read without
// an exception.
std::string_view field(std::string_view entry, std::size_t position, std::size_t length)
{
    return position < entry.size() ? entry.substr(position, length) : std::string_view();
}

bool isTypeOrFormulaLetter(char c)
{
    return std::string_view("CNDMQSTIE0123456789X").find(c) != std::string_view::npos;
}

// Skips everything but digits: " 8" gives 8, and a blank field gives 0.
int widthOf(std::string_view text)
{
    int width = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            width = width * 10 + (c - '0');
    return width;
}

}  // namespace

std::filesystem::path fileSystemPath(std::string_view path)
{
    const std::string utf8 = platform::cp1252ToUtf8(path);
    // The u8string makes the path constructor take the bytes as UTF-8.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

int openFailureMessage(std::string_view path, int fallbackId)
{
    const std::filesystem::path file = fileSystemPath(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return ids::kNoSuchFile;
    // errno is meaningful only after access has failed, hence the order of the two tests.
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES)
        return ids::kNoReadPermission;
    return fallbackId;
}

std::string_view fileExtension(std::string_view path)
{
    // Directories are cut off first, so the dot in "/a.b/data" does not count. The result is a
    // view into the caller's path.
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

int fileKindOf(std::string_view path)
{
    const std::string_view extension = fileExtension(path);
    for (const KindByExtension& each : kKinds)
        if (sameIgnoringCase(extension, each.extension))
            return each.kind;
    return kFileText;
}

bool usesShortEntries(std::string_view path)
{
    return path.size() >= 3 && sameIgnoringCase(path.substr(path.size() - 3), ".kd");
}

std::string companionFileName(std::string_view path)
{
    if (path.empty() || path.back() == 'X' || path.back() == 'x')
        return {};
    std::string name(path);
    if (name.back() == '3')
        name.back() = 'K';
    else
        name += 'L';
    return name;
}

std::string makeDirectoryEntry(int length, std::string_view saveStamp)
{
    std::string entry(static_cast<std::size_t>(length), ' ');
    put(entry, 0, kDirectoryTag, kDirectoryTag.size());
    put(entry, 40, saveStamp, kSaveStampLength);
    return entry;
}

std::string makeExperimentEntry(int length, std::string_view shortName, std::string_view saveStamp)
{
    std::string entry(static_cast<std::size_t>(length), ' ');
    // Stops at a NUL if there is one, then at ten characters.
    put(entry, 0, shortName.substr(0, std::min(shortName.find('\0'), shortName.size())), 10);
    put(entry, 40, saveStamp, kSaveStampLength);
    return entry;
}

std::string makeColumnEntry(const records::ColumnRecord& record, int rows, int length, std::string_view saveStamp)
{
    std::string entry(static_cast<std::size_t>(length), ' ');
    const std::string_view name = record.nameText();
    put(entry, 0, name, 10);
    // The field holds two characters; a wider column would run into the next field.
    put(entry, 14, platform::formatMessage("%2d", {std::clamp(record.displayWidth, 0, 99)}), 2);
    entry[18] = record.formatLetter;
    const bool characters = record.typeLetter == 'C';
    entry[24] = characters ? '2' : '1';
    // A character column stores two numbers, the other types one: 120 rows of 8 characters give
    // "120 8", and '2' at offset 24.
    std::string size = std::to_string(rows);
    if (characters)
        size += " " + std::to_string(record.dimensions[1]);
    put(entry, 28, size, 12);
    put(entry, 40, saveStamp, kSaveStampLength);
    put(entry, 55, record.commentText(), records::kCommentLength);
    // The first ten characters at offset 0 may cut the name; long entries repeat it in full at 80.
    // The formula at 112 fills the rest, 112 + 256 = 368.
    if (length >= kLongEntryLength) {
        put(entry, 80, name, records::kColumnNameLength);
        put(entry, 112, record.formulaText(), records::kFormulaLength);
    }
    return entry;
}

void readColumnEntry(std::string_view entry, bool longEntry, records::ColumnRecord& record)
{
    records::setPaddedField(record.name, field(entry, 0, 10), records::kColumnNameLength);
    record.displayWidth = widthOf(field(entry, 14, 2));
    if (!longEntry && record.displayWidth < 13)
        record.displayWidth = 13;
    char letter = entry.size() > 18 ? entry[18] : 'N';
    // Must precede the letter test, which does not know 'W' and would turn it into 'N'.
    if (letter == 'W')
        letter = 'D';
    if (!isTypeOrFormulaLetter(letter))
        letter = 'N';
    record.formatLetter = record.typeLetter = letter;
    // Blanked first because a short entry may supply fewer characters than the fields hold.
    std::fill(record.saveDate.begin(), record.saveDate.end(), ' ');
    std::fill(record.saveTime.begin(), record.saveTime.end(), ' ');
    const std::string_view date = field(entry, 40, record.saveDate.size());
    std::copy(date.begin(), date.end(), record.saveDate.begin());
    const std::string_view time = field(entry, 49, record.saveTime.size());
    std::copy(time.begin(), time.end(), record.saveTime.begin());
    records::setPaddedField(record.comment, field(entry, 55, records::kCommentLength), records::kCommentLength);
    // Clears what a reused record held, since short entries carry no formula.
    records::setPaddedField(record.formula, {}, records::kFormulaLength);
    if (longEntry && entry.size() >= static_cast<std::size_t>(kLongEntryLength)) {
        records::setPaddedField(record.name, field(entry, 80, records::kColumnNameLength), records::kColumnNameLength);
        records::setPaddedField(record.formula, field(entry, 112, records::kFormulaLength), records::kFormulaLength);
    }
}

}  // namespace gridell
