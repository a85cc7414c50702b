#pragma once

// The entries the program calls for each module analysis and the form (records/entry_points.h)
// it calls each in, all taken from the analysis' line in records/module_analyses.h: the launch's
// dialog, set-up and begin (a line with a menu command), begin-again, item and options (the form
// and follow-up its entries name), the redo entries its options' follow-up calls, Save Results
// and the row exclusion. kit/module_entries.h checks every entry a module exports against these
// with listedFormAgrees, so that a module exporting an entry in another form fails to build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/module_analyses.h"

namespace records {

// One per type of records/entry_points.h, named as the type without "Entry".
enum class EntryForm : std::uint8_t {
    DialogL,
    DialogM,
    DialogS,
    DialogG,
    Setup,
    SetupVariant,
    Begin,
    Begin1,
    Begin2,
    BeginAgain,
    BeginAgainVariant,
    Item,
    ItemVariant,
    Opts,
    OptsVariant,
    OptsText,
    OptsTimeSeries,
    OptsLong,
    RedoItem1,
    RedoItem1Text,
    Vsave,
    Exclude,
};

// The redo of the descriptive series' cross-correlation items, which the forecasts' options call
// too; and the row exclusion of every code whose line names none of its own.
inline constexpr std::string_view kCrossCorrelationRedoPrefix = "TSDescribe";
inline constexpr std::string_view kCrossCorrelationRedoSuffix = "RedoCCF";
inline constexpr std::string_view kSharedExcludePrefix = "Vchart";

// An entry the program calls by the name prefix + suffix.
struct CalledEntry {
    std::string_view prefix{};
    std::string_view suffix{};
    EntryForm form = EntryForm::Item;

    constexpr bool named(std::string_view name) const
    {
        return !prefix.empty() && name.size() == prefix.size() + suffix.size() && name.starts_with(prefix) &&
               name.ends_with(suffix);
    }
};

struct CalledEntries {
    std::array<CalledEntry, 12> entries{};
    std::size_t count = 0;

    constexpr void add(std::string_view prefix, std::string_view suffix, EntryForm form)
    {
        entries[count++] = {prefix, suffix, form};
    }
    constexpr const CalledEntry* begin() const { return entries.data(); }
    constexpr const CalledEntry* end() const { return entries.data() + count; }
};

constexpr EntryForm dialogForm(DialogForm form)
{
    switch (form) {
    case DialogForm::L:
        return EntryForm::DialogL;
    case DialogForm::M:
        return EntryForm::DialogM;
    case DialogForm::S:
        return EntryForm::DialogS;
    case DialogForm::G:
        break;
    }
    return EntryForm::DialogG;
}

constexpr EntryForm optionsForm(const ModuleEntries& entries)
{
    const bool shortForm = entries.variant == kShortForm;
    switch (entries.optionsForm) {
    case OptionsForm::AsTheEntries:
        return shortForm ? EntryForm::Opts : EntryForm::OptsLong;
    case OptionsForm::Variant:
        return EntryForm::OptsVariant;
    case OptionsForm::Text:
        return EntryForm::OptsText;
    case OptionsForm::TimeSeries:
        return EntryForm::OptsTimeSeries;
    case OptionsForm::Long:
        break;
    }
    return EntryForm::OptsLong;
}

constexpr CalledEntries calledEntries(const ModuleAnalysis& analysis)
{
    CalledEntries called;
    const ModuleEntries& entries = analysis.entries;
    const bool shortForm = entries.variant == kShortForm;
    if (analysis.command != 0) {
        const ModuleLaunch& launch = analysis.launch;
        called.add(analysis.dialogPrefix(), "Dialog", dialogForm(launch.form));
        called.add(analysis.setupPrefix(), "Setup", shortForm ? EntryForm::Setup : EntryForm::SetupVariant);
        called.add(analysis.setupPrefix(), "Begin",
                   launch.beginArguments == 0   ? EntryForm::Begin
                   : launch.beginArguments == 1 ? EntryForm::Begin1
                                                : EntryForm::Begin2);
    }
    if (!analysis.isAnalysis())
        return called;
    const std::string_view prefix = entries.prefix;
    called.add(entries.beginAgain.empty() ? prefix : entries.beginAgain, "BeginAgain",
               shortForm ? EntryForm::BeginAgain : EntryForm::BeginAgainVariant);
    called.add(prefix, "Item", shortForm ? EntryForm::Item : EntryForm::ItemVariant);
    called.add(entries.opts.empty() ? prefix : entries.opts, "Opts", optionsForm(entries));
    switch (entries.optionsFollowUp) {
    case OptionsFollowUp::None:
        break;
    case OptionsFollowUp::Forecast:
        called.add(prefix, "RedoItem1", EntryForm::RedoItem1);
        [[fallthrough]];
    case OptionsFollowUp::DescriptiveSeries:
        called.add(kCrossCorrelationRedoPrefix, kCrossCorrelationRedoSuffix, EntryForm::RedoItem1);
        break;
    case OptionsFollowUp::DesignAttributes:
    case OptionsFollowUp::FactorAnalysis:
    case OptionsFollowUp::Discriminant:
        called.add(prefix, "RedoItem1", EntryForm::RedoItem1Text);
        break;
    }
    if (!entries.saveResults.empty())
        called.add(entries.saveResults, "Vsave", EntryForm::Vsave);
    called.add(entries.exclude.empty() ? kSharedExcludePrefix : entries.exclude, "Exclude", EntryForm::Exclude);
    return called;
}

// False when a line of the list has the program call the entry `name` in a form other than
// `form`. An entry no line names (a customer module's, named in its procedure record) agrees.
constexpr bool listedFormAgrees(std::string_view name, EntryForm form)
{
    for (const ModuleAnalysis* analysis : kModuleAnalyses)
        for (const CalledEntry& entry : calledEntries(*analysis))
            if (entry.named(name) && entry.form != form)
                return false;
    return true;
}

} // namespace records
