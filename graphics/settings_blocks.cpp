/*
 * Fills, transports and stores one GraphSettings value. The built-in settings come from constant
 * tables, short repeating cycles and a few single exceptions, with the rotation computed from the
 * viewing angles. For the exchange arrays, one visitor fixes the order of the integer words and
 * another that of the doubles; packing and unpacking both run through them, so a value's position
 * follows from the visiting order alone. For a profile section, tables pair keys with functions
 * that reach their fields, and reading and writing walk the same tables. Reading changes the
 * settings in place, so they must already hold whatever absent keys should leave.
 */
#include "graphics/settings_blocks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "graphics/viewpoint.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "records/host_interfaces.h"
#include "records/missing_value.h"

namespace lumira {
namespace {

using records::GraphSettings;
using records::rgb;
using records::StyleTable;

constexpr records::ColorRef kLightYellow = rgb(255, 255, 232);
constexpr records::ColorRef kMagenta = rgb(255, 0, 255);

// These tables are indexed from 0 while setEntries counts from 1: the first value here is entry 1,
// and index 19 is entry 20.
constexpr StyleTable kFillColors{kMagenta,         kLightYellow,     rgb(0, 255, 0),   rgb(128, 0, 0),
                                 rgb(0, 128, 128), rgb(128, 128, 0), rgb(0, 128, 0),   rgb(128, 0, 128),
                                 rgb(0, 255, 255), kMagenta,         rgb(0, 255, 0),   rgb(128, 128, 128),
                                 rgb(128, 0, 64),  rgb(255, 0, 128), rgb(0, 128, 0),   kLightYellow,
                                 kMagenta,         kLightYellow,     rgb(0, 255, 128), kMagenta};
constexpr StyleTable kLineColors{kLightYellow,       kMagenta,         kLightYellow,       kLightYellow,
                                 rgb(0, 255, 128),   rgb(255, 0, 0),   rgb(255, 255, 128), rgb(128, 255, 0),
                                 rgb(0, 255, 64),    rgb(0, 255, 255), rgb(255, 255, 0),   rgb(0, 255, 0),
                                 rgb(128, 128, 128), rgb(128, 0, 64),  rgb(255, 0, 128),   rgb(0, 128, 0),
                                 kLightYellow,       kMagenta,         kLightYellow,       rgb(0, 255, 128)};
constexpr StyleTable kPointColors{rgb(0, 255, 255), kLightYellow,    kMagenta,           kLightYellow,
                                  rgb(0, 255, 128), rgb(255, 0, 0),  rgb(255, 255, 128), rgb(128, 255, 0),
                                  rgb(0, 255, 64),  kMagenta,        rgb(255, 255, 0),   rgb(0, 255, 0),
                                  rgb(255, 0, 0),   rgb(128, 0, 64), rgb(255, 0, 128),   rgb(0, 128, 0),
                                  kLightYellow,     kMagenta,        kLightYellow,       rgb(0, 255, 128)};
constexpr StyleTable kPointTypes{1, 3, 8, 2, 4, 5, 6, 7, 1, 3, 8, 2, 4, 5, 6, 7, 1, 3, 8, 2};
constexpr StyleTable kRefPositions{1, 1, 7, 1, 1, 7, 5, 5, 7, 5, 5, 3, 0, 3, 3, 3, 5, 4, 4, 6};

StyleTable filled(std::int32_t value)
{
    StyleTable table;
    table.fill(value);
    return table;
}

// Entries are numbered from 1 as in the settings tables' documentation.
void setEntries(StyleTable& table, std::initializer_list<int> entries, std::int32_t value)
{
    // An entry must lie between 1 and the table's size; 0 would turn into a huge index after the
    // subtraction and the cast.
    for (const int entry : entries)
        table[static_cast<std::size_t>(entry - 1)] = value;
}

// A whole text as the C run-time conversion reads it: the leading integer, otherwise 0.
std::int32_t leadingInt(std::string_view text)
{
    return platform::parseLeadingInt(text).value_or(0);
}

// The items are views into the given text, so the caller must keep that text alive while it uses
// them. There is one item more than there are commas: "5,,7" gives "5", an empty item and "7", and
// an empty text gives a single empty item.
std::vector<std::string_view> splitAtCommas(std::string_view text)
{
    std::vector<std::string_view> items;
    for (;;) {
        const auto comma = text.find(',');
        // Without a further comma, find returns npos and substr takes the whole rest, so the last
        // item is stored before the loop ends.
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return items;
        text.remove_prefix(comma + 1);
    }
}

// The profile keys of integer fields, in the order they are written. A key whose field has one
// entry is a single number, where -999 (the marker of an absent key) changes nothing; the
// others are comma-separated lists, where an empty item changes nothing.
struct IntegerKey {
    std::string_view key;
    // Returns a view of the field inside the settings passed in, not a copy, so one table row
    // serves both reading and writing.
    std::span<std::int32_t> (*field)(GraphSettings&);
};

// The member is a template argument rather than a parameter, so fields of different types all
// yield the same plain function pointer type and fit into one constant table.
template <auto Member> std::span<std::int32_t> fieldOf(GraphSettings& s)
{
    auto& field = s.*Member;
    // A plain integer becomes a span of one entry, which is what makes readIntegerKey treat its
    // key as a single number; an array field becomes a span over all its entries.
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, std::int32_t>)
        return std::span<std::int32_t>(&field, 1);
    else
        return std::span<std::int32_t>(field);
}

// Each half of a pair has a key of its own, so these four functions return one entry each and
// their keys follow the rule for single numbers, not the one for lists.
std::span<std::int32_t> horizontalJitter(GraphSettings& s)
{
    return std::span<std::int32_t>(&s.jitter[0], 1);
}
std::span<std::int32_t> verticalJitter(GraphSettings& s)
{
    return std::span<std::int32_t>(&s.jitter[1], 1);
}
std::span<std::int32_t> horizontalView(GraphSettings& s)
{
    return std::span<std::int32_t>(&s.viewAngles[0], 1);
}
std::span<std::int32_t> verticalView(GraphSettings& s)
{
    return std::span<std::int32_t>(&s.viewAngles[1], 1);
}

// The key texts are the stored format: under a changed spelling, values saved earlier would read
// as absent and leave their fields alone. The row order only decides the order of writing, since
// each key is looked up by name.
constexpr IntegerKey kKeysBeforeFaceNames[] = {
    {"Backcolor", fieldOf<&GraphSettings::backColor>},
    {"Backcolor2", fieldOf<&GraphSettings::backColor2>},
    {"Wwidth", fieldOf<&GraphSettings::windowWidth>},
    {"Wheight", fieldOf<&GraphSettings::windowHeight>},
    {"Frameon", fieldOf<&GraphSettings::frameOn>},
    {"Gridtype", fieldOf<&GraphSettings::gridType>},
    {"Gridcolor", fieldOf<&GraphSettings::gridColor>},
    {"AXColor", fieldOf<&GraphSettings::axisColors>},
    {"AXStyle", fieldOf<&GraphSettings::axisStyles>},
    {"AXMinor", fieldOf<&GraphSettings::axisMinor>},
    {"Ticgap", fieldOf<&GraphSettings::ticGap>},
    {"Ticlgth", fieldOf<&GraphSettings::ticLength>},
    {"Gridwidth", fieldOf<&GraphSettings::gridWidth>},
    {"Axiswidth", fieldOf<&GraphSettings::axisWidth>},
    {"TXExtraAngle", fieldOf<&GraphSettings::extraTextAngle>},
    {"LType", fieldOf<&GraphSettings::lineTypes>},
    {"LWidth", fieldOf<&GraphSettings::lineWidths>},
    {"LColor", fieldOf<&GraphSettings::lineColors>},
    {"PType", fieldOf<&GraphSettings::pointTypes>},
    {"PSize", fieldOf<&GraphSettings::pointSizes>},
    {"PColor", fieldOf<&GraphSettings::pointColors>},
    {"BFilltype", fieldOf<&GraphSettings::fillTypes>},
    {"BFillcolor", fieldOf<&GraphSettings::fillColors>},
    {"BOutcolor", fieldOf<&GraphSettings::outlineColors>},
    {"BOutwidth", fieldOf<&GraphSettings::outlineWidths>},
    {"TXSize", fieldOf<&GraphSettings::textSizes>},
    {"TXColor", fieldOf<&GraphSettings::textColors>},
    {"TXFont", fieldOf<&GraphSettings::textStyles>},
    {"TXAngle", fieldOf<&GraphSettings::textAngles>},
    {"TXRefpos", fieldOf<&GraphSettings::refPositions>},
};

constexpr IntegerKey kKeysAfterFaceNames[] = {
    {"Hjitter", horizontalJitter},
    {"Vjitter", verticalJitter},
    {"Hviewpt", horizontalView},
    {"Vviewpt", verticalView},
};

// The order is left, width, bottom, height, with the width before the bottom; setPortValues takes
// the values back by the same positions.
std::array<double, 4> portValues(const GraphSettings& s)
{
    return {s.port.left, s.port.width, s.port.bottom, s.port.height};
}
void setPortValues(GraphSettings& s, const std::array<double, 4>& v)
{
    s.port = {v[0], v[1], v[2], v[3]};
}
std::array<double, 4> legendValues(const GraphSettings& s)
{
    return s.legendPosition;
}
void setLegendValues(GraphSettings& s, const std::array<double, 4>& v)
{
    s.legendPosition = v;
}

// Works on a copy of all four numbers: the reader gets them, replaces just the items the profile
// supplies and sets the whole group again.
struct NumberListKey {
    std::string_view key;
    std::array<double, 4> (*get)(const GraphSettings&);
    void (*set)(GraphSettings&, const std::array<double, 4>&);
};

constexpr NumberListKey kNumberListKeys[] = {
    {"PORT", portValues, setPortValues},
    {"Legpos", legendValues, setLegendValues},
};

std::string faceNameKey(int index)
{
    return "TXName" + std::to_string(index + 1);
}

void readIntegerKey(const records::HostApplication& application, std::string_view section, const IntegerKey& entry,
                    GraphSettings& settings)
{
    // The span points into the settings, so assigning to its entries changes the settings
    // directly.
    const auto field = entry.field(settings);
    if (field.size() == 1) {
        // A text that is present but has no leading integer gives 0, and that 0 is stored; "-999"
        // as the default is what separates an absent key from such a text.
        const std::int32_t value = leadingInt(application.getProfileString(section, entry.key, "-999"));
        if (value != -999)
            field[0] = value;
        return;
    }
    const std::string text = application.getProfileString(section, entry.key, "");
    // The items refer to the characters of text, which is why the profile string is held in a
    // named variable until the loop is done.
    const auto items = splitAtCommas(text);
    // The shorter of the two lengths ends the loop: surplus items are ignored, and a short list
    // leaves the later entries alone. With "5,,7", the first entry becomes 5, the second stays and
    // the third becomes 7.
    for (std::size_t k = 0; k < items.size() && k < field.size(); ++k)
        if (!items[k].empty())
            field[k] = leadingInt(items[k]);
}

void writeIntegerKey(records::HostApplication& application, std::string_view section, const IntegerKey& entry,
                     GraphSettings& settings)
{
    std::string text;
    for (const std::int32_t value : entry.field(settings)) {
        // The text is empty only before the first number, so this puts a comma between numbers and
        // none at either end.
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    application.writeProfileString(section, entry.key, text);
}

}  // namespace

GraphSettings builtInSettings()
{
    GraphSettings s;
    s.backColor = 0;
    s.backColor2 = rgb(0, 0, 255);
    s.windowWidth = 300;
    s.windowHeight = 260;
    s.frameOn = 1;
    s.gridType = 3;
    s.gridColor = rgb(128, 128, 128);
    s.flagChars = {'N', 'N', 'N', 'N'};
    s.ticGap = 30;
    s.ticLength = 20;
    s.gridWidth = 1;
    s.axisColors.fill(kLightYellow);
    s.axisStyles.fill(1);
    s.axisMinor.fill(1);
    s.axisWidth = 1;
    s.viewAngles = {20, 20};
    // Derived from the angles set on the line before, so the order matters; a change to the
    // default angles reaches the rotation only through this call.
    s.rotation = computeViewpoint(s.viewAngles[0], s.viewAngles[1]).rotation;
    s.passInfoWords = {0, 50};
    s.port = {-0.4, 1.8, -0.4, 1.8};

    // Cycles through 1 to 6: index 5 gets 6 and index 6 starts again at 1. Index 19 would get 19 %
    // 6 + 1 = 2, which the next assignment replaces with 1.
    for (std::size_t k = 0; k < s.fillTypes.size(); ++k)
        s.fillTypes[k] = static_cast<std::int32_t>(k % 6 + 1);
    s.fillTypes[19] = 1;
    s.fillColors = kFillColors;
    s.outlineColors = filled(0);
    s.outlineColors[19] = kMagenta;
    s.outlineWidths = filled(1);
    // Cycles through 1 to 5, so index 4 gets 5, index 5 gets 1 and index 19 ends on 5.
    for (std::size_t k = 0; k < s.lineTypes.size(); ++k)
        s.lineTypes[k] = static_cast<std::int32_t>(k % 5 + 1);
    s.lineWidths = filled(1);
    s.lineColors = kLineColors;
    s.pointTypes = kPointTypes;
    s.pointSizes = filled(3);
    // Entries 3, 11 and 19 are the ones to which kPointTypes gives type 8; they are drawn one size
    // larger than the rest. A change to that table calls for a look at this list.
    setEntries(s.pointSizes, {3, 11, 19}, 4);
    s.pointColors = kPointColors;

    s.textSizes = filled(10);
    // The exceptions must follow the fill, which would otherwise overwrite them. Entries 1, 3, 4
    // and 5 get 14, entry 20 gets 9 and the others keep 10.
    setEntries(s.textSizes, {1, 3, 4, 5}, 14);
    s.textSizes[19] = 9;
    s.textColors = filled(rgb(0, 255, 0));
    setEntries(s.textColors, {6, 7, 8, 9, 10, 11, 14}, rgb(255, 255, 0));
    s.textStyles = filled(0);
    s.textAngles = filled(0);
    setEntries(s.textAngles, {4, 5}, 90);
    s.extraTextAngle = 0;
    s.refPositions = kRefPositions;
    for (auto& name : s.faceNames) {
        // The zeros behind the 15 copied characters end the name; writeGraphicsProfile reads a
        // face name up to its first zero.
        name.fill('\0');
        constexpr std::string_view kTimes = "Times New Roman";
        std::copy(kTimes.begin(), kTimes.end(), name.begin());
    }
    s.legendPosition = {1.1, 1.0, 0.05, 0.1};
    return s;
}

namespace {

// Visits the settings words in the order of the exchange array, so that packing and unpacking
// cannot disagree about a position.
template <class Settings, class Visit> void forEachExchangedWord(Settings& s, Visit&& visit)
{
    // A word's position is simply its turn in this sequence. Adding, removing or moving a visit
    // shifts each later word, so callers that fill or read the arrays by position would have to
    // change with it. Settings is a template parameter so that the same list serves the constant
    // settings of packing and the writable ones of unpacking.
    visit(s.backColor);
    visit(s.windowWidth);
    visit(s.windowHeight);
    visit(s.frameOn);
    visit(s.gridType);
    visit(s.gridColor);
    for (auto& v : s.axisColors)
        visit(v);
    for (auto& v : s.axisStyles)
        visit(v);
    for (auto& v : s.axisMinor)
        visit(v);
    visit(s.ticGap);
    visit(s.ticLength);
    visit(s.gridWidth);
    visit(s.axisWidth);
    // Table after table, not style after style: all line types come first, then all line widths,
    // and so on. The list holds pointers so that the loop visits the original tables rather than
    // copies.
    for (auto* table : {&s.lineTypes, &s.lineWidths, &s.lineColors, &s.pointTypes, &s.pointSizes, &s.pointColors,
                        &s.fillTypes, &s.fillColors, &s.outlineColors, &s.outlineWidths, &s.textSizes, &s.textColors,
                        &s.textStyles, &s.textAngles, &s.refPositions})
        for (auto& v : *table)
            visit(v);
    // Each character of each name takes a word of its own, including the zeros after a short name,
    // so the words that follow stay at fixed positions.
    for (auto& name : s.faceNames)
        for (auto& c : name)
            visit(c);
    visit(s.callerWord);
    visit(s.jitter[0]);
    visit(s.jitter[1]);
    for (auto& v : s.axisWords)
        visit(v);
    visit(s.viewAngles[0]);
    visit(s.viewAngles[1]);
    visit(s.backColor2);
    for (auto& c : s.flagChars)
        visit(c);
    visit(s.extraTextAngle);
    visit(s.passInfoWords[0]);
    visit(s.passInfoWords[1]);
    for (auto& v : s.thinning)
        visit(v);
}

template <class Settings, class Visit> void forEachExchangedDouble(Settings& s, Visit&& visit)
{
    // The same rule as for the words: the order of the visits is the layout of the doubles, and
    // the port comes in the order used by portValues.
    visit(s.port.left);
    visit(s.port.width);
    visit(s.port.bottom);
    visit(s.port.height);
    for (auto& v : s.rotation)
        visit(v);
    for (auto& v : s.legendPosition)
        visit(v);
}

}  // namespace

void packSettings(const GraphSettings& settings, records::SettingsWords& words, records::SettingsDoubles& doubles)
{
    // The index grows by one with each visit and is not compared with the array's size, so the
    // array types must have room for as many values as the visitors pass.
    std::size_t i = 0;
    forEachExchangedWord(settings, [&](const auto& value) {
        // Characters travel one to a word, as their low byte.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, char>)
            words[i++] = static_cast<unsigned char>(value);
        else
            words[i++] = value;
    });
    std::size_t d = 0;
    forEachExchangedDouble(settings, [&](const double& value) { doubles[d++] = value; });
}

void unpackSettings(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                    GraphSettings& settings)
{
    // Each visited field is overwritten, and fields the visitors do not name keep their values, so
    // the settings passed in supply the per-graph words.
    std::size_t i = 0;
    forEachExchangedWord(settings, [&](auto& value) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, char>)
            value = static_cast<char>(words[i++] & 0xFF);
        else
            value = words[i++];
    });
    std::size_t d = 0;
    forEachExchangedDouble(settings, [&](double& value) { value = doubles[d++]; });
}

std::string graphicsProfileSectionOf(int type)
{
    // Types count from 1 and the section names from 0, so type 1 asks for index 0; the range check
    // keeps the index valid.
    if (type >= 1 && type <= platform::profile_keys::kGraphicsProfileCount)
        return platform::profile_keys::graphicsProfileSection(type - 1);
    return "Graphics";
}

void readGraphicsProfile(const records::HostApplication& application, std::string_view section, char decimal,
                         GraphSettings& settings)
{
    for (const auto& entry : kKeysBeforeFaceNames)
        readIntegerKey(application, section, entry, settings);
    for (int k = 0; k < records::kStyleCount; ++k) {
        const std::string name = application.getProfileString(section, faceNameKey(k), "");
        // An empty text cannot be told from an absent key, so both keep the current face name.
        if (name.empty())
            continue;
        auto& face = settings.faceNames[static_cast<std::size_t>(k)];
        // Cleared first, because a shorter new name would otherwise keep the tail of the old one.
        face.fill('\0');
        // At most kFaceNameLength - 1 characters are copied, so a longer name is cut and the last
        // character stays zero.
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), records::kFaceNameLength - 1), face.begin());
    }
    for (const auto& entry : kKeysAfterFaceNames)
        readIntegerKey(application, section, entry, settings);
    for (const auto& entry : kNumberListKeys) {
        // Starts from the present values, so items that are empty or lacking go back unchanged
        // through set.
        auto values = entry.get(settings);
        const std::string text = application.getProfileString(section, entry.key, "");
        const auto items = splitAtCommas(text);
        for (std::size_t k = 0; k < items.size() && k < values.size(); ++k) {
            if (items[k].empty())
                continue;
            std::string item(items[k]);
            std::replace(item.begin(), item.end(), decimal, '.');
            // An item that is not empty but has no leading number becomes 0.0, unlike an empty
            // one, which was skipped above.
            values[k] = platform::parseLeadingDouble(item).value_or(0.0);
        }
        entry.set(settings, values);
    }
}

void writeGraphicsProfile(records::HostApplication& application, std::string_view section,
                          const GraphSettings& settings, bool leadingZero)
{
    // The functions in the key tables take settings they may change, while this parameter is
    // constant; the copy satisfies them, and writing does not alter it.
    GraphSettings fields = settings;
    for (const auto& entry : kKeysBeforeFaceNames)
        writeIntegerKey(application, section, entry, fields);
    for (int k = 0; k < records::kStyleCount; ++k) {
        const auto& face = settings.faceNames[static_cast<std::size_t>(k)];
        // Without any zero in the array, find returns its end and the full length is written.
        const auto end = std::find(face.begin(), face.end(), '\0');
        application.writeProfileString(section, faceNameKey(k), std::string(face.begin(), end));
    }
    for (const auto& entry : kKeysAfterFaceNames)
        writeIntegerKey(application, section, entry, fields);
    for (const auto& entry : kNumberListKeys) {
        const auto values = entry.get(settings);
        std::string text;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k > 0)
                text += ',';
            // The decimal mark is a point whatever the locale, so a comma in the list can only be
            // a separator. A missing value adds an empty item, which readGraphicsProfile passes
            // over, leaving that number as it was.
            text += formatProfileNumber(values[k], leadingZero);
        }
        application.writeProfileString(section, entry.key, text);
    }
}

std::string formatProfileNumber(double value, bool leadingZero)
{
    // Infinities and NaN have no digits to write, so they give an empty text just as the missing
    // value does.
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    // Handled apart because the general path would always give "0.0": its digits are "0" with e =
    // 1, and the branch for e from 1 to 6 ignores leadingZero.
    if (value == 0.0)
        return leadingZero ? "0.0" : ".0";

    // Six significant digits as d.ddddde<exp>; the value is 0.dddddd times 10 to the power e.
    char buffer[32];
    // Precision 5 means one digit before the point and five after it. The sign is left out here
    // and put back when the result is built, so the first character is always a digit.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 5);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto mark = text.find('e');
    std::string digits(1, text[0]);
    // Joins the digits without their point: 123.457 arrives as "1.23457e+02" and becomes "123457".
    digits += text.substr(2, mark - 2);
    // Drops trailing zeros but keeps at least one digit, so 1.5 leaves "15" and 100 leaves "1".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // One is added because the value is now read as 0.dddddd: "1.23457e+02" gives e = 3. The
    // exponent is taken from the rounded text, so 999999.7, which rounds to "1.00000e+06", counts
    // as a million and gets e = 7.
    const int e = std::atoi(std::string(text.substr(mark + 1)).c_str()) + 1;

    std::string out = value < 0 ? "-" : "";
    // Small values are written out with -e zeros after the point: 0.00123 has the digits "123" and
    // e = -2, giving "0.00123", or ".00123" without the leading zero.
    if (e >= -5 && e <= 0) {
        if (leadingZero)
            out += '0';
        out += '.';
        out.append(static_cast<std::size_t>(-e), '0');
        out += digits;
    } else if (e >= 1 && e <= 6) {
        // The first e digits form the whole part, filled up with zeros when there are fewer: 1200
        // has the digits "12" and e = 4, giving "1200" and then ".0". For 12.5 the digits "125"
        // split after two.
        const auto whole = static_cast<std::size_t>(e);
        std::string integer = digits.substr(0, std::min(whole, digits.size()));
        integer.append(whole - integer.size(), '0');
        out += integer;
        out += '.';
        out += digits.size() > whole ? digits.substr(whole) : "0";
    } else {
        // Beyond those ranges the point stands after the first digit, so the exponent goes back to
        // e - 1: 1.5e10 gives "1.5E10". A single digit leaves nothing after the point, as in
        // "2.E7".
        out += digits[0];
        out += '.';
        out += digits.substr(1);
        out += 'E';
        out += std::to_string(e - 1);
    }
    if (out.size() > 16)
        return {};
    return out;
}

}  // namespace lumira
