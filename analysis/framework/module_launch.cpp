/*
 * Supplies what a menu command needs to start a module analysis, from a launch table built at
 * compile time. A row gives the forms and arguments for the Dialog, Setup and Begin entries, which
 * are looked up by name at each call and report their absence through the result, without a
 * warning. The row's string map is parsed into placements, and the buffer of strings is split at
 * its NULs. PlaceSetupStrings then walks both in step to fill the record, so their order must
 * agree.
 */
#include "analysis/framework/module_launch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "analysis/builtin/variable_lists.h"
#include "analysis/framework/framework_state.h"
#include "kit/string_helpers.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/module_analyses.h"

namespace orvan {

namespace {

// This count sizes the array in kLaunches, so its test must match the skip in the loop there. If
// the loop kept more rows, it would index past the array and fail to compile; if it kept fewer,
// blank rows with command 0 would remain.
constexpr std::size_t kLaunchCount =
    std::ranges::count_if(records::kModuleAnalyses, [](const records::ModuleAnalysis* analysis) {
        return analysis->command != 0;
    });

// A row for each module analysis that a menu command launches.
constexpr auto kLaunches = [] {
    std::array<ModuleLaunch, kLaunchCount> rows{};
    std::size_t k = 0;
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses) {
        if (analysis->command == 0)
            continue;
        const records::ModuleLaunch& launch = analysis->launch;
        // The values are matched to ModuleLaunch's fields by position. Several neighbours are
        // plain ints, so a changed order there could compile and still swap them.
        rows[k++] = {analysis->command,         analysis->code,           analysis->dialogPrefix(),
                     analysis->setupPrefix(),   launch.form,              analysis->dialogVariant(),
                     analysis->textItemCount(), analysis->graphItemCount(), analysis->entries.variant,
                     launch.strings,            launch.beginArguments,    launch.beginA,
                     launch.beginB,             launch.closing};
    }
    return rows;
}();

// A piece of 64 characters: what one entry of the record holds in a Casebook file.
constexpr std::size_t kChainPiece = 64;

// The pieces of `text` between `separator`s, in order. With `withEmptyLast` there is always one
// piece more than separators (a separator at the end leaves an empty last piece); without it an
// empty last piece is dropped.
std::vector<std::string_view> piecesOf(std::string_view text, char separator, bool withEmptyLast = false)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // "a;b;" gives a and b, plus an empty piece when withEmptyLast is set. After a last piece
    // without a separator, start becomes size + 1, which ends the loop in both modes. The pieces
    // are views, so the text must outlive them.
    while (start < text.size() || (withEmptyLast && start == text.size())) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Calls the module's entry `name` of type Entry; false where the module has none.
template <class Entry, class... Args>
bool callEntry(const platform::PluginLibrary& module, const char* name, Args&&... args)
{
    Entry* entry = module.entry<Entry>(name);
    if (entry)
        entry(std::forward<Args>(args)...);
    return entry != nullptr;
}

// The result of the module's entry `name` of type Entry; none where the module has no such entry.
template <class Entry, class... Args>
std::optional<int> entryResult(const platform::PluginLibrary& module, const char* name, Args&&... args)
{
    Entry* entry = module.entry<Entry>(name);
    if (!entry)
        return std::nullopt;
    return entry(std::forward<Args>(args)...);
}

// The result of the module's dialog entry `name` of type Entry; -1 where the module has none.
template <class Entry, class... Args>
int dialogResult(const platform::PluginLibrary& module, const char* name, Args&&... args)
{
    return entryResult<Entry>(module, name, std::forward<Args>(args)...).value_or(-1);
}

// The whole text must be a number that fits an int: an empty text, "12x" or an overflowing value
// gives none. A minus sign is accepted, and entryOf later turns a negative index away.
std::optional<int> numberAt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "V12" or "C0".
std::optional<StringPlacement::Target> targetOf(std::string_view text)
{
    if (text.size() < 2 || (text[0] != 'V' && text[0] != 'C'))
        return std::nullopt;
    const auto index = numberAt(text.substr(1));
    if (!index)
        return std::nullopt;
    return StringPlacement::Target{text[0] == 'C', *index};
}

// Reads one trimmed piece of a string map. The fixed words are tested first, then "..", then '>',
// and what is left must be a single target, which keeps the default kind Entry. None means that
// the piece is malformed and parseStringMap skips it.
std::optional<StringPlacement> placementOf(std::string_view piece)
{
    using Kind = StringPlacement::Kind;
    StringPlacement placement;
    if (piece == "Sel") {
        placement.kind = Kind::Selection;
        return placement;
    }
    if (piece == "V-list" || piece == "C-list") {
        placement.kind = Kind::List;
        placement.first.column = piece[0] == 'C';
        return placement;
    }
    // "V10 .. V21" gives first V10 and last 21, while "C0 .." leaves rest empty and becomes a
    // ColumnCount, whose end is worked out only when the strings are placed.
    if (const auto dots = piece.find(".."); dots != std::string_view::npos) {
        const auto from = targetOf(TrimBlanks(piece.substr(0, dots)));
        const std::string rest = TrimBlanks(piece.substr(dots + 2));
        if (!from)
            return std::nullopt;
        placement.first = *from;
        if (rest.empty()) {
            placement.kind = Kind::ColumnCount;
            return placement;
        }
        // Both ends must name the same table and must not run backwards: "V5 .. C9" and "V9 .. V5"
        // are refused, "V5 .. V5" is a range of one.
        const auto to = targetOf(rest);
        if (!to || to->column != from->column || to->index < from->index)
            return std::nullopt;
        placement.kind = Kind::Range;
        placement.last = to->index;
        return placement;
    }
    if (piece.find('>') != std::string_view::npos) {
        placement.kind = Kind::Chain;
        // The empty last piece is asked for so that a trailing '>' is noticed: "C26>" yields an
        // empty link, which is no target, and the whole chain is refused.
        for (const std::string_view link : piecesOf(piece, '>', true)) {
            const auto target = targetOf(TrimBlanks(link));
            if (!target)
                return std::nullopt;
            placement.chain.push_back(*target);
        }
        return placement;
    }
    const auto target = targetOf(piece);
    if (!target)
        return std::nullopt;
    placement.first = *target;
    return placement;
}

// The entry of the record a target names; null beyond its table.
records::VariableEntry* entryOf(records::CProcDoc& record, StringPlacement::Target target)
{
    if (target.index < 0)
        return nullptr;
    const auto index = static_cast<std::size_t>(target.index);
    if (target.column)
        return index < record.columnTable.size() ? &record.columnTable[index] : nullptr;
    return index < record.variableTable.size() ? &record.variableTable[index] : nullptr;
}

// Spreads one long text over the chain's entries. With three entries, 150 characters end up as 64,
// 64 and 22; 200 characters as 64, 64 and 72, because the last entry is not cut. Links beyond the
// tables are skipped, and the text flows on to the next entry that exists.
void placeChain(records::CProcDoc& record, const std::vector<StringPlacement::Target>& chain, const std::string& text)
{
    std::vector<records::VariableEntry*> entries;
    for (const auto& target : chain)
        if (auto* entry = entryOf(record, target))
            entries.push_back(entry);
    if (entries.empty())
        return;
    // All entries are emptied first, since a short text never reaches the later ones and their old
    // pieces would otherwise remain.
    for (auto* entry : entries)
        entry->expression.clear();
    entries.front()->expression = text;
    // Each entry keeps 64 characters and hands the rest on; the last keeps what reaches it.
    for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
        std::string& held = entries[k]->expression;
        if (held.size() > kChainPiece) {
            // The rest must be copied out before held is cut to its 64 characters.
            entries[k + 1]->expression = held.substr(kChainPiece);
            held.resize(kChainPiece);
        }
    }
}

} // namespace

const ModuleLaunch* findModuleLaunch(int command)
{
    for (const ModuleLaunch& row : kLaunches)
        if (row.command == command)
            return &row;
    return nullptr;
}

std::span<const ModuleLaunch> moduleLaunches()
{
    return kLaunches;
}

std::vector<StringPlacement> parseStringMap(std::string_view map)
{
    std::vector<StringPlacement> placements;
    // A placement keeps only kinds and numbers, no views, so it does not depend on the map or the
    // trimmed copy.
    for (const std::string_view piece : piecesOf(map, ';'))
        if (const auto placement = placementOf(TrimBlanks(piece)))
            placements.push_back(*placement);
    return placements;
}

std::vector<std::string> splitSetupStrings(const std::string& buffer)
{
    std::vector<std::string> strings;
    // Two NULs in a row give an empty string, which keeps the later strings at their positions.
    for (const std::string_view piece : piecesOf(buffer, '\0'))
        strings.emplace_back(piece);
    return strings;
}

// Each placement takes one string, except that Range and ColumnCount take one per index. With
// first at 1, the map "V3; V0; Sel" uses strings 1, 2 and 3. Lists are stored by slot and the rest
// through record, so both must belong to the same analysis.
void PlaceSetupStrings(records::CProcDoc& record, int slot, const std::vector<StringPlacement>& placements,
                       const std::vector<std::string>& strings, std::size_t first)
{
    using Kind = StringPlacement::Kind;
    std::size_t next = first;
    // Moves on even past the end, where it gives an empty text; a placement without a string
    // therefore clears its entry.
    const auto take = [&]() {
        const std::size_t k = next++;
        return k < strings.size() ? strings[k] : std::string();
    };
    for (const StringPlacement& placement : placements) {
        switch (placement.kind) {
        case Kind::Entry:
            // A target beyond its table still uses up its string, or the placements after it would
            // receive the wrong ones.
            if (auto* entry = entryOf(record, placement.first))
                entry->expression = take();
            else
                take();
            break;
        case Kind::Selection:
            record.selectionEntry.expression = take();
            break;
        case Kind::List:
            if (placement.first.column)
                StoreColumnEntries(slot, take());
            else
                StoreVariableEntries(slot, take());
            break;
        case Kind::Chain:
            placeChain(record, placement.chain, take());
            break;
        case Kind::Range:
        case Kind::ColumnCount: {
            // With first C0 and a column count of 3, last is 0 + 3 - 1 = 2, so C0 to C2 are
            // filled. A count of 0 gives -1, and no string is taken.
            const int last =
                placement.kind == Kind::Range ? placement.last : placement.first.index + record.columnCount - 1;
            for (int index = placement.first.index; index <= last; ++index) {
                const std::string text = take();
                if (auto* entry = entryOf(record, {placement.first.column, index}))
                    entry->expression = text;
            }
            break;
        }
        }
    }
}

// The lookup goes by name alone, so call.form decides the signature and must match the one the
// module exports.
int callDialogEntry(const platform::PluginLibrary& module, const DialogCall& call, int slot,
                    records::COrvanDoc* casebook, int redo)
{
    const auto& state = framework();
    const char* name = call.name.c_str();
    switch (call.form) {
    case DialogForm::L:
        return dialogResult<records::DialogEntryL>(module, name, slot, casebook, state.dataSheetDocument,
                                                   state.dataSheetView, redo, call.variant);
    case DialogForm::M:
        return dialogResult<records::DialogEntryM>(module, name, slot, casebook, state.dataSheetDocument,
                                                   state.dataSheetView, redo);
    case DialogForm::S:
        return dialogResult<records::DialogEntryS>(module, name, slot, casebook, redo);
    case DialogForm::G:
        return dialogResult<records::DialogEntryG>(module, name, slot, casebook, redo, call.variant);
    }
    return -1;
}

// kShortForm only selects the signature and is not passed on; another variant goes to the module
// as the last argument. The wrappers forward titleBuffer by reference, without a copy.
bool callSetupEntry(const platform::PluginLibrary& module, const std::string& name, int variant, int slot,
                    records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo)
{
    if (variant == kShortForm)
        return callEntry<records::SetupEntry>(module, name.c_str(), slot, record, frame, titleBuffer, redo);
    return callEntry<records::SetupEntryVariant>(module, name.c_str(), slot, record, frame, titleBuffer, redo, variant);
}

// An argument the count does not cover is ignored; a count other than 0 or 1 passes both a and b.
// The optional keeps a missing entry apart from an answer of 0.
std::optional<int> callBeginEntry(const platform::PluginLibrary& module, const std::string& name, int slot,
                                  int argumentCount, int a, int b)
{
    switch (argumentCount) {
    case 0:
        return entryResult<records::BeginEntry>(module, name.c_str(), slot);
    case 1:
        return entryResult<records::BeginEntry1>(module, name.c_str(), slot, a);
    default:
        return entryResult<records::BeginEntry2>(module, name.c_str(), slot, a, b);
    }
}

} // namespace orvan
