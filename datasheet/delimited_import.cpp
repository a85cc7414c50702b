#include "datasheet/delimited_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <istream>
#include <new>

#include "datasheet/cell_text.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_reader.h"
#include "platform/text_encoding.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kDelimitedNameLength = 10;

// Every field of a file passes here: plain loops rather than the general searches.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = 0, end = text.size();
    while (first < end && text[first] == ' ')
        ++first;
    while (end > first && text[end - 1] == ' ')
        --end;
    return text.substr(first, end - first);
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

bool isAscii(std::string_view text)
{
    // Eight characters at a time: none has its high bit set.
    std::size_t i = 0;
    std::uint64_t high = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080u) == 0;
}

bool isBlankLine(std::string_view line)
{
    return trimmed(line).empty();
}

// A number as the importer knows one: an optional sign, digits with at most one "." (or one
// decimal character), an optional exponent; blanks around it.
bool isImportNumber(std::string_view text, char decimal = '.')
{
    static const SheetLocale withPoint;
    if (ValidateCellText(text, 'N', withPoint))
        return true;
    SheetLocale withDecimal;
    withDecimal.decimal = decimal;
    return decimal != '.' && ValidateCellText(text, 'N', withDecimal);
}

// What other programs write for a value that is no finite number: NaN or an infinity in any
// case and with any sign, or a number beyond the largest double ("1e999").
bool isNotFiniteWord(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    std::string word(text);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "nan" || word == "inf" || word == "infinity";
}

bool isBeyondRange(std::string_view text, char decimal)
{
    return IsNumberBeyondRange(text, '.') || (decimal != '.' && IsNumberBeyondRange(text, decimal));
}

double importNumber(std::string_view text, char decimal = '.')
{
    std::string plain(trimmed(text));
    std::replace(plain.begin(), plain.end(), decimal, '.');
    std::string_view number(plain);
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// The cell text of an imported number: the locale's decimal character in place of the file's; a
// text longer than a cell becomes the shortest text of the same value rather than being cut.
void setNumberCell(std::string& target, std::string_view text, const SheetLocale& locale, char decimal = '.')
{
    // Made whole and moved in: cheaper than assigning to the empty cell.
    std::string cell(trimmed(text));
    if (decimal != '.')
        std::replace(cell.begin(), cell.end(), decimal, '.');
    if (cell.size() > kImportFieldLimit) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, importNumber(cell, decimal));
        cell.assign(buffer, result.ptr);
    }
    if (locale.decimal != '.')
        std::replace(cell.begin(), cell.end(), '.', locale.decimal);
    target = std::move(cell);
}

// A field as a text cell holds it: cut to the cell's length, no trailing blanks.
std::string_view cellText(std::string_view field)
{
    return withoutTrailingBlanks(field.substr(0, kImportFieldLimit));
}

ImportedTable failed(int result, int messageId = 0, std::vector<long long> args = {})
{
    ImportedTable table;
    table.result = result;
    table.messageId = messageId;
    table.messageArgs = std::move(args);
    return table;
}

void noteNumber(ImportColumn& column, double value, double missingCode)
{
    if (value == missingCode)
        return;
    column.smallest = records::isMissing(column.smallest) ? value : std::min(column.smallest, value);
    column.largest = records::isMissing(column.largest) ? value : std::max(column.largest, value);
}

void noteText(ImportColumn& column, std::string_view text)
{
    column.kind = kImportText;
    column.longestText = std::max(column.longestText, static_cast<int>(text.size()));
}

void noteField(ImportColumn& column, std::string_view text)
{
    column.longestField = std::max(column.longestField, static_cast<int>(text.size()));
}

std::vector<ImportField> fixedWidthFields(std::string_view line, std::span<const int> widths)
{
    std::vector<ImportField> fields;
    std::size_t position = 0;
    for (int width : widths) {
        const auto w = static_cast<std::size_t>(std::max(width, 0));
        std::string text(position < line.size() ? line.substr(position, w) : std::string_view());
        text.resize(std::max(text.size(), std::min<std::size_t>(w, kImportFieldLimit)), ' ');
        fields.push_back({std::move(text), false});
        position += w;
    }
    return fields;
}

// One field from position on, up to the separator outside double quotes; position ends on the
// separator or the end of the line.
ImportField nextField(std::string_view line, std::size_t& position, char separator)
{
    ImportField field;
    bool inQuotes = false, afterQuotes = false;
    while (position < line.size()) {
        const char c = line[position];
        if (inQuotes) {
            if (c == '"' && position + 1 < line.size() && line[position + 1] == '"') {
                field.text += '"'; // a doubled quote inside quotes stands for one
                position += 2;
                continue;
            }
            if (c == '"') {
                inQuotes = false;
                afterQuotes = true;
            } else {
                field.text += c;
            }
            ++position;
            continue;
        }
        if (c == separator)
            break;
        if (!afterQuotes) {
            if (c == '"') {
                field.text.clear(); // what stands before the opening quote is dropped
                inQuotes = true;
                field.quoted = true;
            } else {
                field.text += c;
            }
        }
        ++position;
    }
    return field;
}

// The lines of a text as ReadImportLines gives them, seen in one copy of the text.
class ImportLines {
public:
    explicit ImportLines(std::string_view text)
    {
        const auto ctrlZ = text.find_last_of(kCtrlZ);
        if (ctrlZ != std::string_view::npos)
            text = text.substr(0, ctrlZ);
        // The text is copied only when it has carriage returns to blank.
        std::string_view all = text;
        if (text.find('\r') != std::string_view::npos) {
            text_.assign(text);
            std::replace(text_.begin(), text_.end(), '\r', ' ');
            all = text_;
        }
        begin_ = all.data();
        std::size_t start = 0;
        while (start < all.size()) {
            const auto end = std::min(all.find('\n', start), all.size());
            lines_.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    ImportLines(const ImportLines&) = delete;
    ImportLines& operator=(const ImportLines&) = delete;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t line) const { return lines_[line]; }
    const char* begin() const { return begin_; }

private:
    std::string text_;
    const char* begin_ = nullptr;
    std::vector<std::string_view> lines_;
};

// A field's text, and whether any of it stood in double quotes.
struct FieldText {
    std::string_view text;
    bool quoted = false;
};

// The fields of delimited lines, each line split once: a field is a stretch of its line, or, when
// it has quotes, its text without them, kept apart.
class SplitLines {
public:
    // False as soon as a line has more fields than a sheet has columns: the file is refused, and
    // the fields of a line of thousands need not be kept for it.
    bool split(const ImportLines& lines, std::size_t count, int separator)
    {
        const bool blanks = separator == kSeparatorBlank;
        const char character = blanks ? ' ' : separator == kSeparatorComma ? ',' : '\t';
        base_ = lines.begin();
        if (count > 0 &&
            static_cast<std::size_t>(lines[count - 1].data() - base_) + lines[count - 1].size() > UINT32_MAX)
            throw std::bad_alloc();
        first_.assign(1, 0);
        first_.reserve(count + 1);
        // Room for as many fields a line as the first has, but no more than a field of two
        // characters a field would need: a first line of many fields before short ones asks no
        // more than the text can hold. None for a first line that seems too wide to be taken.
        const std::size_t fields =
            count > 0 && !blanks ? static_cast<std::size_t>(1 + std::count(lines[0].begin(), lines[0].end(), character))
                                 : 0;
        if (fields > 0 && fields <= static_cast<std::size_t>(kMostImportColumns)) {
            const std::size_t length =
                static_cast<std::size_t>(lines[count - 1].data() - lines[0].data()) + lines[count - 1].size();
            spans_.reserve(std::min(count * fields, length / 2 + count));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view line = lines[i];
            const std::size_t most = spans_.size() + kMostImportColumns;
            std::size_t position = 0;
            if (blanks) {
                while (true) {
                    while (position < line.size() && line[position] == ' ')
                        ++position;
                    if (position >= line.size())
                        break;
                    if (spans_.size() == most)
                        return false;
                    add(line, position, character);
                }
            } else {
                while (true) {
                    if (spans_.size() == most)
                        return false;
                    add(line, position, character);
                    if (position >= line.size())
                        break;
                    ++position;
                }
            }
            first_.push_back(spans_.size());
        }
        return true;
    }

    // Fields of the line; 0 for a line past those split.
    std::size_t count(std::size_t line) const { return line + 1 < first_.size() ? first_[line + 1] - first_[line] : 0; }
    FieldText field(std::size_t line, std::size_t j) const
    {
        const Span& span = spans_[first_[line] + j];
        const bool quoted = (span.length & kQuoted) != 0;
        const std::size_t length = span.length & ~kQuoted;
        return {std::string_view((quoted ? unquoted_.data() : base_) + span.start, length), quoted};
    }

private:
    // Where a field starts in the text or in the unquoted texts, and its length: a field is no
    // longer than its line, at most kImportLineLimit characters, and a text to import no longer
    // than a gigabyte or so (a longer one is refused for want of memory).
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kQuoted = 0x80000000u;

    // The field from position on, as nextField reads it; position ends on the separator or the
    // end of the line.
    void add(std::string_view line, std::size_t& position, char separator)
    {
        const std::size_t begin = position;
        std::size_t end = begin;
        while (end < line.size() && line[end] != separator && line[end] != '"')
            ++end;
        if (end >= line.size() || line[end] == separator) {
            const auto start = static_cast<std::size_t>(line.data() - base_) + begin;
            spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - begin)});
            position = end;
            return;
        }
        const ImportField field = nextField(line, position, separator);
        if (unquoted_.size() > UINT32_MAX)
            throw std::bad_alloc();
        spans_.push_back({static_cast<std::uint32_t>(unquoted_.size()),
                          static_cast<std::uint32_t>(field.text.size()) | (field.quoted ? kQuoted : 0u)});
        unquoted_ += field.text;
    }

    const char* base_ = nullptr;
    std::vector<Span> spans_;
    std::vector<std::size_t> first_;
    std::string unquoted_;
};

// A column's name from its field: leading blanks dropped, cut to the name length, no trailing
// blanks.
std::string columnName(std::string_view name)
{
    const auto first = std::min(name.find_first_not_of(' '), name.size());
    return std::string(withoutTrailingBlanks(name.substr(first, kDelimitedNameLength)));
}

constexpr int kNoField = -1;

// A field's kind as ClassifyImportField gives it, with its number when it is one (as importNumber
// reads it). Most fields of a file are plain numbers: those are read here at once (plain set),
// the rest the long way.
int classifyField(const FieldText& field, char decimal, double& number, bool& plain)
{
    plain = false;
    const std::string_view text = trimmed(field.text);
    if (text.empty() || (!field.quoted && text == "NA"))
        return 2;
    if ((decimal == '.' || decimal == ',') && HasNumberForm(text, '.')) {
        std::string_view digits = text;
        if (digits.front() == '+')
            digits.remove_prefix(1);
        double value = 0.0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Out of range either way, the long way tells a number beyond a double from one that reads as 0.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            number = value;
            plain = true;
            return 1;
        }
    }
    const int kind = ClassifyImportField(ImportField{std::string(field.text), field.quoted}, decimal);
    if (kind == 1)
        number = importNumber(field.text, decimal);
    return kind;
}

struct FieldValue {
    int kind = kNoField;
    bool plain = false;
    double number = 0.0;
};

std::string unquoted(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.front() != '"')
        return std::string(text);
    text.remove_prefix(1);
    return std::string(text.substr(0, text.find('"')));
}

bool isDifMissing(std::string_view text)
{
    const std::string plain = unquoted(text);
    return plain == "NA" || plain == "ERROR";
}

// A DIF value: its type and number from the line "type,number", and the string line after it.
struct DifValue {
    int type = 0;
    std::string_view number;
    std::string_view text;
};

std::optional<DifValue> difValue(std::string_view head, std::string_view string)
{
    head = trimmed(head);
    const auto comma = head.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    DifValue value;
    const std::string_view type = trimmed(head.substr(0, comma));
    if (std::from_chars(type.data(), type.data() + type.size(), value.type).ec != std::errc())
        return std::nullopt;
    value.number = trimmed(head.substr(comma + 1));
    value.text = trimmed(string);
    return value;
}

bool isDifMarker(const DifValue& value, std::string_view marker)
{
    return value.type == -1 && value.text == marker;
}

// A tuple's value as the import takes it, kept with what the first tuple gives as a name.
void keepDifValue(DifContents& dif, const DifValue& value)
{
    if (dif.tuples.size() == 1)
        dif.firstNames.push_back(value.type == 0 ? std::string(value.number)
                                                 : unquoted(value.text).substr(0, kImportNameLength));
    DifContents::ValueKind kind = DifContents::kNoCell;
    if (value.type == 0 && !isDifMissing(value.text)) {
        if (isNotFiniteWord(value.number) || isBeyondRange(value.number, '.'))
            kind = DifContents::kNotFinite;
        else if (!isDifMissing(value.number) && isImportNumber(value.number))
            kind = DifContents::kNumber;
        if (kind != DifContents::kNoCell)
            dif.texts += value.number;
    } else if (value.type == 1 && value.text != "\"\"") {
        kind = DifContents::kString;
        dif.texts += unquoted(value.text).substr(0, kImportFieldLimit);
    }
    if (dif.texts.size() > UINT32_MAX)
        throw std::bad_alloc();
    dif.ends.push_back(static_cast<std::uint32_t>(dif.texts.size()));
    dif.kinds.push_back(kind);
}

constexpr std::size_t kSourceChunk = std::size_t{1} << 20;

// The length of the text without a last character that the text's end cut short.
std::size_t completeUtf8Length(std::string_view text)
{
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

// What a source's bytes as a whole say before its lines are read, as importTextOf judges them:
// whether they are text this program reads, whether they are UTF-8 to convert, and where the text
// ends (at its last Ctrl-Z). Read a chunk at a time, a character cut by a chunk's end carried to
// the next.
struct SourceText {
    int messageId = 0;
    bool readFailed = false;
    bool convert = false;
    std::uint64_t end = 0;
};

SourceText scanSource(std::istream& in, std::uint64_t size)
{
    SourceText source;
    // A chunk no longer than the source: a short file takes no more than its length.
    const auto chunkSize = static_cast<std::size_t>(std::clamp<std::uint64_t>(size, 1, kSourceChunk));
    std::vector<char> buffer(chunkSize + 4);
    std::size_t carried = 0;
    std::uint64_t offset = 0;
    std::uint64_t ctrlZ = UINT64_MAX;
    bool ascii = true, valid = true;
    while (true) {
        in.read(buffer.data() + carried, static_cast<std::streamsize>(chunkSize));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) {
            source.readFailed = true;
            return source;
        }
        const std::string_view chunk(buffer.data() + carried, got);
        if ((offset == 0 && (chunk.starts_with("\xFF\xFE") || chunk.starts_with("\xFE\xFF"))) ||
            chunk.find('\0') != std::string_view::npos) {
            source.messageId = ids::kNotTextEncoding;
            return source;
        }
        if (const auto z = chunk.find_last_of(kCtrlZ); z != std::string_view::npos)
            ctrlZ = offset + z;
        const bool plain = isAscii(chunk);
        ascii = ascii && plain;
        if (valid && (!plain || carried > 0)) {
            const std::string_view whole(buffer.data(), carried + got);
            const std::size_t cut = got == chunkSize ? completeUtf8Length(whole) : whole.size();
            valid = platform::isValidUtf8(whole.substr(0, cut));
            carried = valid ? whole.size() - cut : 0;
            std::memmove(buffer.data(), buffer.data() + cut, carried);
        }
        offset += got;
        if (got < chunkSize)
            break;
    }
    source.convert = !ascii && valid;
    source.end = ctrlZ != UINT64_MAX ? ctrlZ : offset;
    return source;
}

// The lines of a source up to its text's end, as ReadImportLines gives them, read a chunk at a
// time: carriage returns become blanks, a last line without its line feed counts, a mark of
// UTF-8 first is dropped, and UTF-8 is converted. A line longer than the line limit, or one with a
// character that Windows-1252 cannot hold, ends them with its message.
class SourceLines {
public:
    SourceLines(std::istream& in, const SourceText& source)
        : in_(in), left_(source.end), convert_(source.convert),
          buffer_(static_cast<std::size_t>(std::clamp<std::uint64_t>(source.end, 1, kSourceChunk)))
    {
    }

    // The next line; false at the end, or when a read failed or a line was refused.
    bool next(std::string_view& line)
    {
        line_.clear();
        // Raw UTF-8 takes up to three bytes a character that Windows-1252 holds.
        const std::size_t mostRaw = (convert_ ? 3 : 1) * std::size_t{kImportLineLimit};
        bool fed = false;
        while (!fed) {
            if (at_ == size_) {
                if (left_ == 0)
                    break;
                if (!fill())
                    return false;
                continue;
            }
            const char* from = buffer_.data() + at_;
            const auto* feed = static_cast<const char*>(std::memchr(from, '\n', size_ - at_));
            const auto take = static_cast<std::size_t>(feed ? feed - from : static_cast<std::ptrdiff_t>(size_ - at_));
            if (line_.size() + take > mostRaw)
                return refuse(ids::kLineTooLong, {number_ + 1, kImportLineLimit});
            line_.append(from, take);
            at_ += take + (feed ? 1 : 0);
            fed = feed != nullptr;
        }
        if (!fed && line_.empty())
            return false;
        ++number_;
        std::replace(line_.begin(), line_.end(), '\r', ' ');
        if (convert_) {
            auto converted = platform::utf8ToCp1252(line_);
            if (!converted)
                return refuse(ids::kCharacterNotHeld, {number_});
            line_ = std::move(*converted);
        }
        if (line_.size() > static_cast<std::size_t>(kImportLineLimit))
            return refuse(ids::kLineTooLong, {number_, kImportLineLimit});
        line = line_;
        return true;
    }

    bool readFailed = false;
    int messageId = 0;
    std::vector<long long> messageArgs;

private:
    bool fill()
    {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, buffer_.size()));
        in_.read(buffer_.data(), static_cast<std::streamsize>(want));
        size_ = static_cast<std::size_t>(in_.gcount());
        at_ = 0;
        if (in_.bad()) {
            readFailed = true;
            return false;
        }
        if (!started_ && std::string_view(buffer_.data(), size_).starts_with("\xEF\xBB\xBF"))
            at_ = 3;
        started_ = true;
        // A file that grew shorter since it was looked at ends where it now ends.
        left_ = size_ < want ? 0 : left_ - size_;
        return true;
    }

    bool refuse(int id, std::vector<long long> args)
    {
        messageId = id;
        messageArgs = std::move(args);
        return false;
    }

    std::istream& in_;
    std::uint64_t left_;
    bool convert_;
    bool started_ = false;
    std::vector<char> buffer_;
    std::size_t at_ = 0, size_ = 0;
    long long number_ = 0;
    std::string line_;
};

// An input stream over bytes in memory, which it reads in place.
class BytesBuffer : public std::streambuf {
public:
    explicit BytesBuffer(std::string_view bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override
    {
        const off_type size = egptr() - eback();
        const off_type at = offset + (direction == std::ios_base::beg   ? 0
                                      : direction == std::ios_base::cur ? gptr() - eback()
                                                                        : size);
        if (at < 0 || at > size)
            return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return pos_type(at);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

int tableResult(ImportedTable& table, int vectors, int rows)
{
    if (vectors <= 0)
        return kImportNoColumns;
    if (rows <= 0)
        return kImportNoRows;
    if (vectors > kMostImportColumns) {
        table.messageId = ids::kImportTooManyColumns;
        return kImportBadFormat;
    }
    if (rows > kMostFileRows) {
        table.messageId = ids::kTooManyRows;
        return kImportBadFormat;
    }
    return 0;
}

} // namespace

ImportText importTextOf(std::string&& bytes)
{
    const std::string_view raw = bytes;
    const bool utf16 =
        raw.size() >= 2 && ((raw[0] == '\xFF' && raw[1] == '\xFE') || (raw[0] == '\xFE' && raw[1] == '\xFF'));
    const std::size_t mark = raw.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (utf16 || raw.find('\0') != std::string_view::npos || !isAscii(raw.substr(mark)))
        return importTextOf(std::as_bytes(std::span(raw.data(), raw.size())));
    ImportText result;
    bytes.erase(0, mark);
    result.text = std::move(bytes);
    return result;
}

ImportText importTextOf(std::span<const std::byte> bytes)
{
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ImportText result;
    const bool utf16 =
        raw.size() >= 2 && ((raw[0] == '\xFF' && raw[1] == '\xFE') || (raw[0] == '\xFE' && raw[1] == '\xFF'));
    if (utf16 || raw.find('\0') != std::string_view::npos) {
        result.messageId = ids::kNotTextEncoding;
        return result;
    }
    if (raw.starts_with("\xEF\xBB\xBF"))
        raw.remove_prefix(3);
    // Plain ASCII, as most data files are, is the same text in every one of these encodings.
    if (isAscii(raw)) {
        result.text = std::string(raw);
        return result;
    }
    if (!platform::isValidUtf8(raw)) {
        result.text = std::string(raw); // Windows-1252, as the program itself writes text
        return result;
    }
    if (auto converted = platform::utf8ToCp1252(raw)) {
        result.text = std::move(*converted);
        return result;
    }
    // Find the line with the character that Windows-1252 cannot hold.
    long long line = 1;
    std::size_t start = 0;
    while (start <= raw.size()) {
        const auto end = std::min(raw.find('\n', start), raw.size());
        if (!platform::utf8ToCp1252(raw.substr(start, end - start)))
            break;
        ++line;
        start = end + 1;
    }
    result.messageId = ids::kCharacterNotHeld;
    result.line = line;
    return result;
}

std::vector<std::string> ReadImportLines(std::string_view text)
{
    const auto ctrlZ = text.find_last_of(kCtrlZ);
    if (ctrlZ != std::string_view::npos)
        text = text.substr(0, ctrlZ);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        std::replace(line.begin(), line.end(), '\r', ' ');
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<ImportField> SplitImportFields(std::string_view line, int separator, std::span<const int> widths)
{
    if (separator == kSeparatorFixed)
        return fixedWidthFields(line, widths);
    std::vector<ImportField> fields;
    std::size_t position = 0;
    if (separator == kSeparatorBlank) {
        while (true) {
            while (position < line.size() && line[position] == ' ')
                ++position;
            if (position >= line.size())
                break;
            fields.push_back(nextField(line, position, ' '));
        }
        return fields;
    }
    const char character = separator == kSeparatorComma ? ',' : '\t';
    while (true) {
        fields.push_back(nextField(line, position, character));
        if (position >= line.size())
            break;
        ++position;
    }
    return fields;
}

int ClassifyImportField(const ImportField& field, char decimal)
{
    const std::string_view text = trimmed(field.text);
    // R and most statistics programs write a missing value as a bare NA.
    if (text.empty() || (!field.quoted && text == "NA"))
        return 2;
    if (isImportNumber(text, decimal))
        return 1;
    // A quoted word is text, as a quoted NA is; a quoted number is a number.
    return (!field.quoted && isNotFiniteWord(text)) || isBeyondRange(text, decimal) ? 3 : 0;
}

int defaultSeparator(std::string_view path, std::string_view text)
{
    const std::string_view first = text.substr(0, text.find('\n'));
    const bool tabs = first.find('\t') != std::string_view::npos;
    const bool commas = first.find(',') != std::string_view::npos;
    if (tabs && !commas)
        return kSeparatorTab;
    const std::string_view extension = fileExtension(path);
    if (extension.size() == 3 && (extension[0] == 'c' || extension[0] == 'C') &&
        (extension[1] == 's' || extension[1] == 'S') && (extension[2] == 'v' || extension[2] == 'V'))
        return kSeparatorComma;
    return !tabs && commas ? kSeparatorComma : kSeparatorTab;
}

ImportedTable ImportTextFile(std::string_view text, const ImportSettings& settings, const SheetLocale& locale)
{
    const ImportLines lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > static_cast<std::size_t>(kImportLineLimit))
            return failed(kImportBadFormat, ids::kLineTooLong, {static_cast<long long>(i + 1), kImportLineLimit});

    // The lines that hold rows: a last line of blanks only does not count.
    const std::size_t tuples = !lines.empty() && isBlankLine(lines[lines.size() - 1]) ? lines.size() - 1 : lines.size();
    const bool fixed = settings.separator == kSeparatorFixed;
    // Delimited lines are split once, every field into one shared list. Fixed-width fields are
    // cut from their line as each is needed, so that a file of many rows and widths never holds
    // all its fields at once.
    SplitLines split;
    std::size_t vectors = fixed ? settings.fieldWidths.size() : 0;
    if (!fixed) {
        if (!split.split(lines, tuples, settings.separator))
            return failed(kImportBadFormat, ids::kImportTooManyColumns);
        for (std::size_t i = 0; i < tuples; ++i)
            vectors = std::max(vectors, split.count(i));
    }
    // A comma- or tab-separated line with more or fewer fields than the first has lost its
    // place: its values would land under the wrong names.
    if ((settings.separator == kSeparatorComma || settings.separator == kSeparatorTab) && tuples > 0) {
        const std::size_t expected = split.count(0);
        for (std::size_t i = 1; i < tuples; ++i) {
            const std::size_t count = split.count(i);
            if (count != expected && !isBlankLine(lines[i]))
                return failed(
                    kImportBadFormat, ids::kFieldCountDiffers,
                    {static_cast<long long>(i + 1), static_cast<long long>(count), static_cast<long long>(expected)});
        }
    }
    const std::size_t nameRow = settings.namesInFirstRow ? 1 : 0;
    const int rows = static_cast<int>(tuples > nameRow ? tuples - nameRow : 0);
    ImportedTable table;
    table.result = tableResult(table, static_cast<int>(std::min<std::size_t>(vectors, kMostImportColumns + 1)), rows);
    if (table.result != 0)
        return table;
    table.rows = rows;
    table.columns.resize(vectors);
    // A number has a point, or the sheet's own decimal character, with which the program writes
    // its text files, unless that character separates the fields.
    const char decimal = settings.separator == kSeparatorComma && locale.decimal == ',' ? '.' : locale.decimal;

    if (nameRow) {
        if (fixed) {
            const auto fields = SplitImportFields(lines[0], settings.separator, settings.fieldWidths);
            for (std::size_t j = 0; j < fields.size() && j < vectors; ++j)
                table.columns[j].name = columnName(fields[j].text);
        } else {
            for (std::size_t j = 0; j < split.count(0) && j < vectors; ++j)
                table.columns[j].name = columnName(split.field(0, j).text);
        }
    }

    std::vector<std::size_t> offsets;
    if (fixed) {
        std::size_t offset = 0;
        for (int width : settings.fieldWidths) {
            offsets.push_back(offset);
            offset += static_cast<std::size_t>(std::max(width, 0));
        }
    }
    // The field of data row r in column j; false for none (or, cut from a fixed width, blanks).
    const auto fieldAt = [&](std::size_t r, std::size_t j, FieldText& field) {
        if (!fixed) {
            if (j >= split.count(r + nameRow))
                return false;
            field = split.field(r + nameRow, j);
            return true;
        }
        const std::string_view line = lines[r + nameRow];
        const auto width = static_cast<std::size_t>(std::max(settings.fieldWidths[j], 0));
        field.text = offsets[j] < line.size() ? line.substr(offsets[j], width) : std::string_view();
        field.quoted = false;
        return !isBlankLine(field.text);
    };

    // Every field read once, column by column: its kind and number, the column's kind and
    // extent from all of them; then its cells.
    table.cells.assign(vectors, {});
    std::vector<FieldValue> values(static_cast<std::size_t>(rows));
    FieldText field;
    for (std::size_t j = 0; j < vectors; ++j) {
        ImportColumn& column = table.columns[j];
        // One past the last row with a cell, as a column of text and as one of numbers.
        std::size_t textExtent = 0, numberExtent = 0;
        std::size_t numberLength = 0; // of the fields of numbers: room enough for their cells
        for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
            FieldValue& value = values[r];
            value.kind = fieldAt(r, j, field) ? classifyField(field, decimal, value.number, value.plain) : kNoField;
            if (value.kind == kNoField || value.kind == 2)
                continue;
            textExtent = r + 1;
            noteField(column, cellText(field.text));
            if (value.kind == 3)
                continue; // missing in a column of numbers, its text in a column of text
            if (value.kind == 1) {
                noteNumber(column, value.number, settings.missingCode);
                if (value.number != settings.missingCode) {
                    numberExtent = r + 1;
                    numberLength += field.text.size();
                }
            } else {
                noteText(column, cellText(field.text));
            }
        }
        if (column.kind == kImportText) {
            std::vector<std::string>& cells = table.cells[j];
            cells.resize(textExtent);
            for (std::size_t r = 0; r < cells.size(); ++r)
                if (values[r].kind != kNoField && values[r].kind != 2) {
                    fieldAt(r, j, field);
                    cells[r] = std::string(cellText(field.text));
                }
            continue;
        }
        // A column of numbers packs its cells into one text. A plain number's cell text reads
        // back as the number itself, as the sheet reads it: a column of them all hands its
        // numbers on.
        table.packed.resize(vectors);
        PackedCells& cells = table.packed[j];
        cells.ends.resize(numberExtent);
        cells.text.reserve(numberLength);
        std::vector<double> numbers;
        if (std::all_of(values.begin(), values.end(), [](const FieldValue& v) { return v.kind != 1 || v.plain; }))
            numbers.assign(static_cast<std::size_t>(rows), records::kMissing);
        std::string cell;
        for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
            const FieldValue& value = values[r];
            if (value.kind == 3) {
                ++table.notFiniteValues;
            } else if (value.kind == 1 && value.number != settings.missingCode) {
                fieldAt(r, j, field);
                const std::string_view plain = trimmed(field.text);
                // The usual cell is the field as it stands.
                if (decimal == '.' && locale.decimal == '.' && plain.size() <= kImportFieldLimit) {
                    cells.text += plain;
                } else {
                    setNumberCell(cell, field.text, locale, decimal);
                    cells.text += cell;
                }
                if (!numbers.empty())
                    numbers[r] = value.number;
            }
            if (r < cells.ends.size())
                cells.ends[r] = static_cast<std::uint32_t>(cells.text.size());
        }
        if (!numbers.empty()) {
            table.numbers.resize(vectors);
            table.numbers[j] = std::move(numbers);
        }
    }
    return table;
}

DifContents ReadDifFile(std::istream& in, std::uintmax_t mostBytes)
{
    const auto refused = [](int id, std::vector<long long> args = {}) {
        DifContents refusal;
        refusal.messageId = id;
        refusal.messageArgs = std::move(args);
        return refusal;
    };
    const auto unreadable = [] {
        DifContents none;
        none.unreadable = true;
        return none;
    };
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (!in || size < 0)
        return unreadable();
    if (static_cast<std::uintmax_t>(size) > mostBytes)
        return refused(ids::kFileTooLarge, {static_cast<long long>(mostBytes >> 20)});
    in.seekg(0);
    const SourceText source = scanSource(in, static_cast<std::uint64_t>(size));
    if (source.readFailed)
        return unreadable();
    if (source.messageId != 0)
        return refused(source.messageId);
    in.clear();
    in.seekg(0);
    if (!in)
        return unreadable();

    SourceLines lines(in, source);
    // The lines ended before the file said all it has to say: their own refusal, or the cause.
    const auto ended = [&](int cause) {
        if (lines.readFailed)
            return unreadable();
        return lines.messageId != 0 ? refused(lines.messageId, lines.messageArgs) : refused(cause);
    };
    std::string_view line;
    if (!lines.next(line))
        return ended(ids::kImportDamaged);
    if (!trimmed(line).starts_with("TABLE"))
        return refused(ids::kImportDamaged);

    // The header: entries of a topic, a "vector,value" line and a string, up to DATA's.
    DifContents dif;
    bool haveVectors = false, haveTuples = false;
    std::string topic(trimmed(line)), numbers;
    while (true) {
        if (!lines.next(line))
            return ended(ids::kImportCutShort);
        numbers = trimmed(line);
        if (!lines.next(line))
            return ended(ids::kImportCutShort);
        if (topic == "DATA")
            break;
        const auto comma = std::min(numbers.find(','), numbers.size());
        int first = 0;
        std::from_chars(numbers.data(), numbers.data() + comma, first);
        if (topic == "VECTORS")
            haveVectors = true;
        else if (topic == "TUPLES")
            haveTuples = true;
        else if (topic == "LABEL" && first >= 1 && first <= kMostImportColumns) {
            if (dif.labels.size() < static_cast<std::size_t>(first))
                dif.labels.resize(static_cast<std::size_t>(first));
            dif.labels[static_cast<std::size_t>(first - 1)] = unquoted(line).substr(0, kImportNameLength);
        }
        if (!lines.next(line))
            return ended(ids::kImportCutShort);
        topic = trimmed(line);
    }
    if (!haveVectors || !haveTuples)
        return refused(ids::kImportDamaged);

    // The values, each a line "type,number" and a string line: a "-1,0" and "BOT" begin a tuple,
    // "EOD" ends them; values before the first tuple are looked at and left.
    std::string head;
    while (lines.next(line)) {
        head = line;
        if (!lines.next(line))
            break;
        const auto value = difValue(head, line);
        if (!value)
            return refused(ids::kImportDamaged);
        if (isDifMarker(*value, "EOD"))
            return dif;
        if (isDifMarker(*value, "BOT")) {
            // A name row and the sheet's rows at most.
            if (dif.tuples.size() > static_cast<std::size_t>(kMostFileRows))
                return refused(ids::kTooManyRows, {kMostFileRows});
            dif.tuples.push_back(static_cast<std::uint32_t>(dif.kinds.size()));
        } else if (!dif.tuples.empty()) {
            if (dif.values(dif.tuples.size() - 1) == static_cast<std::size_t>(kMostImportColumns))
                return refused(ids::kImportTooManyColumns);
            keepDifValue(dif, *value);
        }
    }
    if (lines.readFailed || lines.messageId != 0)
        return ended(0);
    return dif;
}

ImportedTable ImportDifFile(const DifContents& dif, const ImportSettings& settings, const SheetLocale& locale)
{
    if (dif.unreadable)
        return failed(kImportUnreadable);
    if (dif.messageId != 0)
        return failed(kImportBadFormat, dif.messageId, dif.messageArgs);
    const std::size_t nameRow = settings.namesInFirstRow ? 1 : 0;
    const std::size_t tuples = dif.tuples.size();
    std::size_t vectors = 0;
    for (std::size_t t = 0; t < tuples; ++t)
        vectors = std::max(vectors, dif.values(t));
    const int rows = static_cast<int>(tuples > nameRow ? tuples - nameRow : 0);
    ImportedTable table;
    table.result = tableResult(table, static_cast<int>(std::min<std::size_t>(vectors, kMostImportColumns + 1)), rows);
    if (table.result != 0)
        return table;
    table.rows = rows;
    table.columns.resize(vectors);
    const std::vector<std::string>& names = nameRow ? dif.firstNames : dif.labels;
    for (std::size_t j = 0; j < names.size() && j < vectors; ++j)
        table.columns[j].name = names[j];

    // The value of data row r in column j, or none.
    const auto valueAt = [&](std::size_t r, std::size_t j) -> std::optional<std::size_t> {
        const std::size_t t = r + nameRow;
        return j < dif.values(t) ? std::optional(dif.tuples[t] + j) : std::nullopt;
    };
    // Column by column: its kind and extent from its values, then its cells packed.
    table.cells.assign(vectors, {});
    table.packed.resize(vectors);
    std::string cell;
    for (std::size_t j = 0; j < vectors; ++j) {
        ImportColumn& column = table.columns[j];
        std::size_t extent = 0;
        for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
            const auto v = valueAt(r, j);
            if (!v || dif.kinds[*v] == DifContents::kNoCell)
                continue;
            extent = r + 1;
            const std::string_view text = dif.text(*v);
            if (dif.kinds[*v] == DifContents::kNumber) {
                noteField(column, text);
                noteNumber(column, importNumber(text), settings.missingCode);
            } else if (dif.kinds[*v] == DifContents::kString) {
                noteField(column, text);
                noteText(column, text);
            }
        }
        PackedCells& cells = table.packed[j];
        cells.ends.resize(extent);
        for (std::size_t r = 0; r < extent; ++r) {
            if (const auto v = valueAt(r, j)) {
                const auto kind = dif.kinds[*v];
                const std::string_view text = dif.text(*v);
                if (column.kind == kImportText) {
                    cells.text += text;
                } else if (kind == DifContents::kNotFinite) {
                    ++table.notFiniteValues;
                } else if (kind == DifContents::kNumber && importNumber(text) != settings.missingCode) {
                    setNumberCell(cell, text, locale);
                    cells.text += cell;
                }
            }
            cells.ends[r] = static_cast<std::uint32_t>(cells.text.size());
        }
    }
    return table;
}

ImportedTable ImportDifFile(std::string_view bytes, const ImportSettings& settings, const SheetLocale& locale)
{
    BytesBuffer buffer(bytes);
    std::istream in(&buffer);
    return ImportDifFile(ReadDifFile(in, UINTMAX_MAX), settings, locale);
}

} // namespace gridell
