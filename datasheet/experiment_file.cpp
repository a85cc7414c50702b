/*
 * Converts a designed experiment between an ExperimentRecord and the numbered objects of a block
 * file. Reading starts at the level table, whose column count helps settle the design class; the
 * design words then give the counts by which names, levels, runs and texts are measured, so the
 * order of the steps matters. Saving goes through two functions that must agree:
 * experimentObjectShapes gives the size of each object and WriteExperiment fills them, both from
 * the same bounded copy of the record. One position table serves reading and writing of the design
 * words, so a change to it alters both directions.
 */
#include "datasheet/experiment_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "datasheet/data_file_format.h"
#include "datasheet/data_file_reader.h"
#include "records/missing_value.h"

namespace gridell {
namespace {

// Files are written with this many words. The two shorter counts below mark older files, which
// carry no class word and whose words need convertOlderWords.
constexpr int kDesignWords = 22;
constexpr int kOldScreeningWords = 16;
constexpr int kOldSurfaceWords = 17;
// Positions count from 1, so the class is element 17 of the object, and only objects of more than
// 17 words have it.
constexpr int kClassPosition = 18;
constexpr int kNameEntry = 10;
constexpr int kLevelTextLength = 12;
// What design word A grows by when an older mixture file of 2 to 12 factors is read.
constexpr std::array<int, 11> kMixtureWordAIncrease{12, 13, 15, 17, 19, 21, 23, 25, 26, 27, 28};

// The field a position of object 2 holds in a design class: a design word or a double.
struct Position {
    // Exactly one of the two is set for each position that positionsOf fills; readers and writers
    // test value and otherwise follow word without a null check.
    std::int32_t* word = nullptr;
    double* value = nullptr;
};

// Maps positions 1 to 22 to the record's fields for one design class; a class outside the first
// two cases is laid out as a mixture. The pointers lead into r itself, so they serve only while r
// stays in place, and writing through them changes r. Each class must fill positions 4, 5, 7, 8,
// 11, 12 and 13, or a null pointer would be followed later.
std::array<Position, kDesignWords> positionsOf(ExperimentRecord& r, int designClass)
{
    std::array<Position, kDesignWords> p{};
    const auto word = [&](int position, std::int32_t& field) {
        p[static_cast<std::size_t>(position - 1)].word = &field;
    };
    const auto value = [&](int position, double& field) { p[static_cast<std::size_t>(position - 1)].value = &field; };
    word(1, r.responseCount);
    word(2, r.factorCount);
    word(3, r.designWordA);
    switch (designClass) {
    case records::kScreeningDesign:
        word(4, r.screeningWord1);
        word(5, r.designWordM);
        word(7, r.designWordO);
        word(8, r.designWordJ);
        word(11, r.designWordK);
        word(12, r.screeningWord2);
        word(13, r.designWordL);
        break;
    case records::kResponseSurfaceDesign:
        word(4, r.surfaceWord1);
        word(5, r.surfaceWord2);
        word(7, r.surfaceWord4);
        word(8, r.designWordJ);
        word(11, r.designWordK);
        // A double among words: it is stored and read back unrounded, as position 4 of a mixture
        // is.
        value(12, r.surfaceValue);
        word(13, r.designWordL);
        break;
    default:
        value(4, r.mixtureTotal);
        word(5, r.designWordM);
        word(7, r.designWordO);
        word(8, r.mixtureWord1);
        word(11, r.mixtureWord2);
        word(12, r.mixtureWord3);
        word(13, r.mixtureWord4);
        break;
    }
    word(6, r.designWordN);
    word(9, r.designWordB);
    word(10, r.designWordF);
    word(14, r.designWordsGHI[0]);
    word(15, r.designWordsGHI[1]);
    word(16, r.designWordsGHI[2]);
    word(17, r.surfaceWord5);
    word(18, r.designClass);
    word(19, r.designWordD);
    word(20, r.designWordC);
    word(21, r.designWordE);
    word(22, r.designWordP);
    return p;
}

// A stored double as a design word: rounded half up, or truncated; kept inside 32 bits. A word
// that is no number (NaN or infinite) is a damaged file's: none.
std::optional<std::int32_t> toWord(double value, bool truncate)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Half up means towards positive infinity: 2.5 gives 3 and -2.5 gives -2. Truncation turns 2.9
    // into 2.
    const double rounded = truncate ? std::trunc(value) : std::floor(value + 0.5);
    // The clamp has to come before the cast, because converting a double outside the range of the
    // integer type is undefined.
    return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

// Keeps the low 32 bits, so a result past the range wraps round: 2147483648 becomes -2147483648.
// Callers do their arithmetic in 64 bits first, which avoids signed overflow.
std::int32_t wrapped(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

// The text of a zero-terminated field.
template <std::size_t N>
std::string_view text(const std::array<char, N>& field)
{
    // The length stops at N, so a field filled to its end without a zero is still read within
    // bounds. The view points into the field and must not outlive it.
    return {field.data(), strnlen(field.data(), N)};
}

// Copies bytes into a zero-terminated field of N - 1 characters.
template <std::size_t N>
void setText(std::array<char, N>& field, std::string_view bytes)
{
    // Clearing the whole field first supplies the terminator and removes the rest of a longer
    // earlier text. Blanks that pad the source are copied as they are.
    field.fill('\0');
    std::copy_n(bytes.data(), std::min(bytes.size(), N - 1), field.data());
}

// Element i of a numeric object, whatever its storage.
std::optional<double> numberAt(ByteSource& source, const BlockObject& object, std::int64_t i)
{
    return readNumberAt(source, object.kind, object.dataOffset, i);
}

// Reads the whole object as one run of bytes; table rows follow one another without separators, so
// callers cut entries out by offset.
std::optional<std::string> charactersOf(ByteSource& source, const BlockObject& object)
{
    std::string bytes(static_cast<std::size_t>(object.elementCount), ' ');
    if (!source.read(object.dataOffset, std::as_writable_bytes(std::span(bytes.data(), bytes.size()))))
        return std::nullopt;
    return bytes;
}

// True for a two-dimensional character object whose rows are entryLength bytes long; an absent
// object is false, so callers need no separate test.
bool isCharacterTable(const std::optional<BlockObject>& object, std::int64_t entryLength)
{
    return object && object->kind == records::kStoredCharacters && object->storedDimensions == 2 &&
           object->dimensions[1] == entryLength;
}

// Every storage kind but characters counts, bits included; ReadExperiment rules bits out itself
// for the design words.
bool isNumeric(const std::optional<BlockObject>& object)
{
    return object && object->kind != records::kStoredCharacters;
}

// Reads design words from object 2; false for a count that no version wrote.
bool readDesignWords(ByteSource& source, const BlockObject& words, bool mixtureLevels, ExperimentRecord& r)
{
    // The number of words tells the layout: more than 17 carry their own class, 16 are a screening
    // design, and 17 are a mixture or a response surface according to the level table.
    const std::int64_t count = words.elementCount;
    if (count > kOldSurfaceWords) {
        const auto stored = numberAt(source, words, kClassPosition - 1);
        const auto designClass = stored ? toWord(*stored, false) : std::nullopt;
        if (!designClass)
            return false;
        r.designClass = *designClass;
    } else if (count == kOldScreeningWords) {
        r.designClass = records::kScreeningDesign;
    } else if (count == kOldSurfaceWords) {
        r.designClass = mixtureLevels ? records::kMixtureDesign : records::kResponseSurfaceDesign;
    } else {
        return false;
    }
    // The class must be known to be in range before positionsOf is asked for a layout, since that
    // would take any stray value for a mixture.
    if (r.designClass < records::kScreeningDesign || r.designClass > records::kMixtureDesign)
        return false;
    const int designClass = r.designClass;
    // Values for positions 19 to 22, which shorter objects lack; the loop below overwrites those
    // that the file does hold.
    r.designWordC = 0;
    r.designWordD = 2;
    r.designWordE = 0;
    r.designWordP = 0;
    const auto positions = positionsOf(r, designClass);
    // Words past position 22 are ignored, and a count of 18 to 21 reads just the positions
    // present.
    const auto last = static_cast<int>(std::min<std::int64_t>(count, kDesignWords));
    for (int position = 1; position <= last; ++position) {
        // The class was taken above. Position 17 belongs to response surfaces only, so for other
        // classes the record's field is left untouched.
        if (position == kClassPosition || (position == 17 && designClass != records::kResponseSurfaceDesign))
            continue;
        const auto stored = numberAt(source, words, position - 1);
        if (!stored)
            return false;
        const Position& slot = positions[static_cast<std::size_t>(position - 1)];
        if (slot.value) {
            *slot.value = *stored;
        } else {
            // Position 11 is cut to its whole part except in mixtures, where a different field
            // stands there: 1.7 is read as 1 for a screening design and as 2 for a mixture.
            const auto word = toWord(*stored, position == 11 && designClass != records::kMixtureDesign);
            if (!word)
                return false;
            *slot.word = *word;
        }
        // Position 6 is kept a second time for response surfaces, because convertOlderWords
        // recomputes designWordN from this copy.
        if (position == 6 && designClass == records::kResponseSurfaceDesign)
            r.surfaceWord3 = *slot.word;
    }
    // These bounds guard the fixed arrays of the record: later steps index levels, names and units
    // by the two counts without testing them again.
    return r.responseCount >= 0 && r.responseCount <= records::kMaxDesignResponses && r.factorCount >= 0 &&
           r.factorCount <= records::kMaxDesignFactors;
}

// Whether the counts the designs build their runs from lie within what the program writes:
// centre points and extra blends within their dialogs' limits, replicates, blocks and runs
// within the rows of a sheet. Checked as stored, before an older file's words are converted;
// a word beyond them would size the runs the design module builds from the record.
bool designCountsFit(const ExperimentRecord& r)
{
    const auto within = [](std::int32_t count, int most) { return count >= 0 && count <= most; };
    const std::int32_t runCounts[] = {r.designWordC, r.designWordM, r.designWordN, r.designWordsGHI[1],
                                      r.designWordsGHI[2]};
    // Zero is accepted for each count, negative values are not.
    if (!std::all_of(std::begin(runCounts), std::end(runCounts),
                     [&](std::int32_t count) { return within(count, kMostFileRows); }))
        return false;
    switch (r.designClass) {
    case records::kResponseSurfaceDesign:
        if (!within(r.surfaceWord2, kMostFileRows) || !within(r.surfaceWord4, kMostFileRows))
            return false;
        break;
    case records::kMixtureDesign:
        if (!within(r.mixtureWord2, records::kMostMixtureExtraBlends))
            return false;
        break;
    default: break;
    }
    return within(r.designWordJ, records::kMostDesignCenterPoints);
}

// Older files kept some design words in another form.
void convertOlderWords(ExperimentRecord& r)
{
    // Takes N times J out of the second of the three words: with 20 stored, N 2 and J 3, it
    // becomes 14. The product is formed in 64 bits.
    const auto lowerH = [&r] {
        r.designWordsGHI[1] = wrapped(std::int64_t{r.designWordsGHI[1]} - std::int64_t{r.designWordN} * r.designWordJ);
    };
    switch (r.designClass) {
    case records::kScreeningDesign: lowerH(); break;
    case records::kResponseSurfaceDesign:
        r.surfaceWord3 = std::max(r.surfaceWord3, 1);
        // N must be rebuilt before lowerH uses it. With surfaceWord3 at 2 and K at 1, N becomes 3;
        // with J at 4, lowerH then takes 12 off, not 8.
        r.designWordN = wrapped(std::int64_t{r.surfaceWord3} + (r.designWordK == 1 || r.designWordK == 5 ? 1 : 0));
        lowerH();
        break;
    default:
        if (r.designWordA != 0) {
            // K has to take the stored A before A is raised. For 4 factors and A at 2, K becomes 2
            // and A becomes 2 + 15 = 17; outside 2 to 12 factors A stays as stored.
            r.designWordK = r.designWordA;
            if (r.factorCount >= 2 && r.factorCount <= 12)
                r.designWordA = wrapped(std::int64_t{r.designWordA} +
                                        kMixtureWordAIncrease[static_cast<std::size_t>(r.factorCount - 2)]);
        }
        break;
    }
}

bool readLevels(ByteSource& source, const BlockObject& levels, ExperimentRecord& r)
{
    // One row per factor: low level, high level and, except in mixtures, a flag that the levels
    // are texts. Stepping by the stored width lets a row have more columns than are read.
    const std::int64_t stride = levels.dimensions[1];
    const bool flags = r.designClass != records::kMixtureDesign;
    if (stride < (flags ? 3 : 2) || levels.elementCount < r.factorCount * stride)
        return false;
    for (int j = 0; j < r.factorCount; ++j) {
        const auto low = numberAt(source, levels, j * stride);
        const auto high = numberAt(source, levels, j * stride + 1);
        if (!low || !high)
            return false;
        const auto f = static_cast<std::size_t>(j);
        r.lowLevel[f] = *low;
        r.highLevel[f] = *high;
        // A mixture has no flag column, so its levels always count as numbers.
        r.textLevels[f] = 0;
        if (flags) {
            const auto flag = numberAt(source, levels, j * stride + 2);
            const auto word = flag ? toWord(*flag, false) : std::nullopt;
            if (!word)
                return false;
            r.textLevels[f] = *word;
        }
    }
    return true;
}

bool readNamesAndUnits(std::string_view bytes, bool longEntries, ExperimentRecord& r)
{
    // Long entries take 40 bytes, of which the first 32 are read; short ones take 10. Units take
    // 10 in both forms.
    const std::size_t nameWidth = longEntries ? 32 : kNameEntry;
    const std::size_t nameStep = longEntries ? 40 : kNameEntry;
    const auto responses = static_cast<std::size_t>(r.responseCount);
    const auto factors = static_cast<std::size_t>(r.factorCount);
    // Checked once for the whole table, so that the substr calls below stay inside it. With 2
    // responses and 3 factors in long form, 5 * (40 + 10) = 250 bytes are needed.
    if (bytes.size() < (responses + factors) * (nameStep + kNameEntry))
        return false;
    // The offset runs on through all four loops, so their order is the file's: response names,
    // response units, factor names, factor units.
    std::size_t at = 0;
    for (std::size_t i = 0; i < responses; ++i, at += nameStep)
        setText(r.responseNames[i], bytes.substr(at, nameWidth));
    for (std::size_t i = 0; i < responses; ++i, at += kNameEntry)
        setText(r.responseUnits[i], bytes.substr(at, kNameEntry));
    for (std::size_t i = 0; i < factors; ++i, at += nameStep)
        setText(r.factorNames[i], bytes.substr(at, nameWidth));
    for (std::size_t i = 0; i < factors; ++i, at += kNameEntry)
        setText(r.factorUnits[i], bytes.substr(at, kNameEntry));
    return true;
}

bool readLevelTexts(std::string_view bytes, const SheetLocale& locale, ExperimentRecord& r)
{
    // Shared by both passes: the file holds the low texts of all flagged factors, then their high
    // texts. Factors without the flag take no bytes and get their text from the number instead.
    std::size_t at = 0;
    const auto readPass = [&](std::array<std::array<char, 13>, records::kMaxDesignFactors>& texts,
                              const std::array<double, records::kMaxDesignFactors>& levels) {
        for (std::size_t f = 0; f < static_cast<std::size_t>(r.factorCount); ++f) {
            std::string level;
            if (r.textLevels[f]) {
                if (at + kLevelTextLength > bytes.size())
                    return false;
                level = std::string(bytes.substr(at, kLevelTextLength));
                at += kLevelTextLength;
            } else {
                level = NumberToLevelText(levels[f], kLevelTextLength, locale);
            }
            // Both sources end up 12 characters long, so a number that gives no text becomes 12
            // blanks.
            level.resize(kLevelTextLength, ' ');
            setText(texts[f], level);
        }
        return true;
    };
    return readPass(r.lowLevelTexts, r.lowLevel) && readPass(r.highLevelTexts, r.highLevel);
}

// False for more runs than a sheet has rows.
bool readRuns(ByteSource& source, BlockFileReader& file, ExperimentRecord& r)
{
    // Runs are optional. They are cleared first, so a file without a usable run order succeeds
    // with no runs rather than with those already in the record.
    r.runOrder.clear();
    r.runMatrix.clear();
    r.runCount = 0;
    const auto order = file.object(7);
    if (!isNumeric(order) || order->storedDimensions > 1)
        return true;
    if (order->elementCount > kMostFileRows)
        return false;
    r.runCount = static_cast<std::int32_t>(order->elementCount);
    for (std::int64_t i = 0; i < order->elementCount; ++i) {
        // A run order that is no number leaves the runs unread, as a run count that does not fit.
        const auto run = toWord(numberAt(source, *order, i).value_or(0.0), false);
        if (!run) {
            r.runOrder.clear();
            r.runCount = 0;
            return true;
        }
        r.runOrder.push_back(*run);
    }
    const auto matrix = file.object(8);
    // The matrix must hold one value per run and factor. If its size differs, the run order and
    // count stay and only the matrix is left empty.
    if (!isNumeric(matrix) || matrix->elementCount != order->elementCount * r.factorCount)
        return true;
    for (std::int64_t i = 0; i < matrix->elementCount; ++i)
        r.runMatrix.push_back(numberAt(source, *matrix, i).value_or(records::kMissing));
    return true;
}

// Looks only at the factors in use, since flags past factorCount may be left over.
int flaggedFactors(const ExperimentRecord& r)
{
    return static_cast<int>(std::count_if(r.textLevels.begin(), r.textLevels.begin() + r.factorCount,
                                          [](std::int32_t flag) { return flag != 0; }));
}

int clampedCount(std::int32_t count, int most)
{
    return std::clamp<int>(count, 0, most);
}

// The record with its counts inside the limits the objects can hold.
ExperimentRecord bounded(const ExperimentRecord& record)
{
    ExperimentRecord r = record;
    r.factorCount = clampedCount(r.factorCount, records::kMaxDesignFactors);
    r.responseCount = clampedCount(r.responseCount, records::kMaxDesignResponses);
    r.runCount = std::max(r.runCount, 0);
    r.designClass = std::clamp<std::int32_t>(r.designClass, records::kScreeningDesign, records::kMixtureDesign);
    return r;
}

}  // namespace

// Works straight on r, so on false the record may be partly changed. A true result for a mixture
// leaves the level texts and the comment as they were before the call.
bool ReadExperiment(BlockFileReader& file, std::string_view path, const SheetLocale& locale, ExperimentRecord& r,
                    bool& longEntries)
{
    ByteSource& source = file.source();
    setText(r.path, path);
    const auto levels = file.object(3);
    if (!isNumeric(levels) || levels->storedDimensions != 2)
        return false;
    // Needed before the design words: an object of 17 words names no class, and only the width of
    // the level table tells a mixture from a response surface.
    const bool mixtureLevels = levels->dimensions[1] != 3;

    const auto names = file.object(1);
    // The first 130 bytes are the fixed head, cut up by offset below; a shorter object would put
    // those offsets past its end.
    if (!isCharacterTable(names, kNameEntry) || names->elementCount < 130)
        return false;
    const auto head = charactersOf(source, *names);
    if (!head)
        return false;
    setText(r.saveDate, std::string_view(*head).substr(0, 10));
    setText(r.saveTime, std::string_view(*head).substr(10, 7));
    setText(r.description, std::string_view(*head).substr(17, 53));
    setText(r.shortName, std::string_view(*head).substr(110, 10));
    setText(r.secondName, std::string_view(*head).substr(120, 10));
    // The byte after the eight of the date marks the form of the names in object 4;
    // WriteExperiment puts a '3' there along with its 40-byte names.
    longEntries = (*head)[8] == '3';

    const auto words = file.object(2);
    if (!isNumeric(words) || words->kind == records::kStoredBits || words->storedDimensions != 1 ||
        !readDesignWords(source, *words, mixtureLevels, r) || !designCountsFit(r))
        return false;
    // Comes after designCountsFit, whose limits apply to the words as stored; a converted word may
    // lie outside them.
    if (words->elementCount <= kOldSurfaceWords)
        convertOlderWords(r);
    // The level table overrules the stored class. This precedes readLevels, which asks for a third
    // column in any class but a mixture.
    if (mixtureLevels)
        r.designClass = records::kMixtureDesign;
    if (!readLevels(source, *levels, r))
        return false;

    const auto unitsObject = file.object(4);
    if (!isCharacterTable(unitsObject, kNameEntry))
        return false;
    const auto units = charactersOf(source, *unitsObject);
    if (!units || !readNamesAndUnits(*units, longEntries, r))
        return false;
    if (!readRuns(source, file, r))
        return false;
    // Mixtures are saved with objects 5 and 6 empty, so neither is asked for.
    if (r.designClass == records::kMixtureDesign)
        return true;

    const auto textsObject = file.object(5);
    if (!isCharacterTable(textsObject, kLevelTextLength))
        return false;
    const auto texts = charactersOf(source, *textsObject);
    if (!texts || !readLevelTexts(*texts, locale, r))
        return false;

    const auto commentObject = file.object(6);
    if (!commentObject || commentObject->kind != records::kStoredCharacters || commentObject->storedDimensions != 1)
        return false;
    const auto comment = charactersOf(source, *commentObject);
    if (!comment)
        return false;
    setText(r.comment, *comment);
    return true;
}

std::vector<ObjectShape> experimentObjectShapes(const ExperimentRecord& record)
{
    const ExperimentRecord r = bounded(record);
    const std::int32_t factors = r.factorCount;
    const std::int32_t both = r.factorCount + r.responseCount;
    const bool mixture = r.designClass == records::kMixtureDesign;
    const auto comment = static_cast<std::int32_t>(text(r.comment).size());
    using records::kStoredCharacters, records::kStoredDoubles, records::kStoredIntegers;
    // In order of object number, from 1. Object 1 is 13 rows of 10 for the 130-byte head plus one
    // per name; object 4 has five rows of 10 per variable, 40 bytes of name and 10 of unit. With
    // two of three factors flagged, object 5 has 4 rows, a low and a high text for each.
    return {
        {kStoredCharacters, {13 + both, kNameEntry}},
        {kStoredDoubles, {kDesignWords}},
        {kStoredDoubles, {factors, mixture ? 2 : 3}},
        {kStoredCharacters, {5 * both, kNameEntry}},
        {kStoredCharacters, {mixture ? 0 : 2 * flaggedFactors(r), kLevelTextLength}},
        {kStoredCharacters, {mixture ? 0 : comment}},
        {kStoredIntegers, {r.runCount}},
        {kStoredDoubles, {r.runCount, factors}},
        {kStoredCharacters, {0}},
        {kStoredCharacters, {0}},
    };
}

void WriteExperiment(const ExperimentRecord& record, std::string_view saveStamp, BlockImage& image)
{
    // A changeable copy, because positionsOf hands out pointers to fields that are not const.
    ExperimentRecord r = bounded(record);
    const auto factors = static_cast<std::size_t>(r.factorCount);
    const auto responses = static_cast<std::size_t>(r.responseCount);
    const bool mixture = r.designClass == records::kMixtureDesign;

    const std::span<std::byte> names = image.values(1);
    putText(names, 0, saveStamp.substr(0, 8), 8);
    putText(names, 8, "3 ", 2);
    // Character 8 of the stamp, between date and time, is skipped. The min keeps substr from
    // throwing on a stamp shorter than 9 characters.
    putText(names, 10, saveStamp.substr(std::min<std::size_t>(9, saveStamp.size())), 5);
    putText(names, 15, "", 2);
    putText(names, 17, text(r.description), 53);
    // The description's beginning is stored a second time in 40 bytes; ReadExperiment takes only
    // the 53-byte copy.
    putText(names, 70, text(r.description), 40);
    putText(names, 110, text(r.shortName), 10);
    putText(names, 120, text(r.secondName), 10);
    std::size_t at = 130;
    // Factors come first here, while object 4 starts with the responses. Reading takes the names
    // from object 4, where they have more room.
    for (std::size_t f = 0; f < factors; ++f, at += kNameEntry)
        putText(names, at, text(r.factorNames[f]), kNameEntry);
    for (std::size_t i = 0; i < responses; ++i, at += kNameEntry)
        putText(names, at, text(r.responseNames[i]), kNameEntry);

    const std::span<std::byte> words = image.values(2);
    // All 22 positions are written whatever the class, so reading finds the class at position 18
    // and does not apply the conversion for older files.
    const auto positions = positionsOf(r, r.designClass);
    for (std::size_t p = 0; p < positions.size(); ++p)
        putDouble(words, p, positions[p].value ? *positions[p].value : static_cast<double>(*positions[p].word));

    const std::span<std::byte> levels = image.values(3);
    const std::size_t stride = mixture ? 2 : 3;
    for (std::size_t f = 0; f < factors; ++f) {
        putDouble(levels, f * stride, r.lowLevel[f]);
        putDouble(levels, f * stride + 1, r.highLevel[f]);
        if (!mixture)
            putDouble(levels, f * stride + 2, r.textLevels[f]);
    }

    const std::span<std::byte> units = image.values(4);
    at = 0;
    for (std::size_t i = 0; i < responses; ++i, at += 40)
        putText(units, at, text(r.responseNames[i]), 40);
    for (std::size_t i = 0; i < responses; ++i, at += kNameEntry)
        putText(units, at, text(r.responseUnits[i]), kNameEntry);
    for (std::size_t f = 0; f < factors; ++f, at += 40)
        putText(units, at, text(r.factorNames[f]), 40);
    for (std::size_t f = 0; f < factors; ++f, at += kNameEntry)
        putText(units, at, text(r.factorUnits[f]), kNameEntry);

    if (!mixture) {
        // Must follow the order readLevelTexts reads in: low texts of the flagged factors, then
        // high texts, with no gap for the others.
        const std::span<std::byte> levelTexts = image.values(5);
        at = 0;
        for (const auto* texts : {&r.lowLevelTexts, &r.highLevelTexts})
            for (std::size_t f = 0; f < factors; ++f)
                if (r.textLevels[f]) {
                    putText(levelTexts, at, text((*texts)[f]), kLevelTextLength);
                    at += kLevelTextLength;
                }
        const std::span<std::byte> comment = image.values(6);
        putText(comment, 0, text(r.comment), comment.size());
    }

    const std::span<std::byte> order = image.values(7);
    const std::span<std::byte> matrix = image.values(8);
    const auto runs = static_cast<std::size_t>(r.runCount);
    for (std::size_t i = 0; i < runs; ++i) {
        // runCount sets the size, not the vectors. With 3 runs and only 2 stored orders, the third
        // is written as missing, and the matrix is filled up the same way.
        putInt32(order, i, i < r.runOrder.size() ? r.runOrder[i] : records::kMissingInt);
        for (std::size_t f = 0; f < factors; ++f) {
            const std::size_t k = i * factors + f;
            // Values lie run by run: with 3 factors, the second factor of the third run is element
            // 2 * 3 + 1 = 7.
            putDouble(matrix, k, k < r.runMatrix.size() ? r.runMatrix[k] : records::kMissing);
        }
    }
}

// Gives a number as text with at most 12 significant digits, always with a decimal character. A
// missing or non-finite value gives an empty string, and so does a text longer than width.
std::string NumberToLevelText(double value, int width, const SheetLocale& locale)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    const std::string zero = locale.leadingZero ? "0" : "";
    std::string text;
    if (value == 0.0) {
        text = zero + locale.decimal + "0";
    } else {
        char buffer[64];
        // Precision 11 means 12 significant digits. Rounding happens here, so a carry is already
        // in the exponent before the form is chosen; the sign is added separately below.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 11);
        const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
        const auto e = scientific.find('e');
        std::string digits;
        for (char c : scientific.substr(0, e))
            if (c != '.')
                digits += c;
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        int exponent = 0;
        std::string_view exponentText = scientific.substr(e + 1);
        // from_chars accepts a minus but not a plus, and would leave the exponent at 0 for "+01".
        if (!exponentText.empty() && exponentText.front() == '+')
            exponentText.remove_prefix(1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
        const int places = exponent + 1;  // the value is 0.digits times 10 to this power
        if (value < 0)
            text = "-";
        // Small values get zeros after the decimal character: 0.05 has digits "5" and places -1,
        // giving "0.05", or ".05" without the leading zero.
        if (places >= -5 && places <= 0) {
            text += zero + locale.decimal + std::string(static_cast<std::size_t>(-places), '0') + digits;
        } else if (places >= 1 && places <= 5) {
            const auto whole = static_cast<std::size_t>(places);
            // Trailing zeros were stripped above, so those of the whole part are put back: 300 has
            // digits "3" and places 3, giving "300.0". 12.5 has digits "125" and places 2, giving
            // "12.5".
            if (digits.size() < whole)
                digits.resize(whole, '0');
            const std::string rest = digits.substr(whole);
            text += digits.substr(0, whole) + locale.decimal + (rest.empty() ? "0" : rest);
        } else {
            // A lone digit keeps no "0" after the decimal character here: "1.E-7".
            text += digits.substr(0, 1) + locale.decimal + digits.substr(1) + "E" + std::to_string(places - 1);
        }
    }
    // Nothing is cut, since a shortened text would show another number. One third with a leading
    // zero takes 14 characters, so width 12 gives an empty string.
    return static_cast<int>(text.size()) > width ? std::string() : text;
}

}  // namespace gridell
