#pragma once

// Options dialogs bound to the analysis record by a table: each row ties one member of the
// dialog to one option word (block 1) or one option value (a double of block 2, optionally
// shown scaled). Filling the dialog before it runs and storing it back after OK are the same
// loop for every dialog.

#include <cstddef>
#include <span>
#include <variant>

#include "platform/message_box.h"
#include "records/analysis_record.h"

namespace orvan {

template <class Dialog> struct OptionBinding {
    struct Word {
        int Dialog::*member;
        int word;
        int shownPlus = 0; // the dialog shows the word plus this (a level counted from 1)
    };
    struct Count { // an unsigned member kept in a word
        unsigned Dialog::*member;
        int word;
    };
    struct Value {
        double Dialog::*member;
        int index;
        double shownAs = 1.0; // the dialog shows the value times this
    };
    std::variant<Word, Count, Value> row;

    constexpr OptionBinding(Word w) : row(w) {}
    constexpr OptionBinding(Count c) : row(c) {}
    constexpr OptionBinding(Value v) : row(v) {}
};

// The record's words and values into the dialog's members.
template <class Dialog>
void fillFromRecord(Dialog& dialog, const records::CProcDoc& record, std::span<const OptionBinding<Dialog>> bindings)
{
    using Binding = OptionBinding<Dialog>;
    for (const Binding& binding : bindings) {
        if (const auto* w = std::get_if<typename Binding::Word>(&binding.row))
            dialog.*(w->member) = record.optionBlock1[static_cast<std::size_t>(w->word)] + w->shownPlus;
        else if (const auto* c = std::get_if<typename Binding::Count>(&binding.row))
            dialog.*(c->member) = static_cast<unsigned>(record.optionBlock1[static_cast<std::size_t>(c->word)]);
        else if (const auto* v = std::get_if<typename Binding::Value>(&binding.row))
            dialog.*(v->member) =
                v->shownAs == 1.0 ? record.optionValue(v->index) : record.optionValue(v->index) * v->shownAs;
    }
}

// The dialog's members back into the record's words and values.
template <class Dialog>
void storeToRecord(const Dialog& dialog, records::CProcDoc& record, std::span<const OptionBinding<Dialog>> bindings)
{
    using Binding = OptionBinding<Dialog>;
    for (const Binding& binding : bindings) {
        if (const auto* w = std::get_if<typename Binding::Word>(&binding.row))
            record.optionBlock1[static_cast<std::size_t>(w->word)] = dialog.*(w->member) - w->shownPlus;
        else if (const auto* c = std::get_if<typename Binding::Count>(&binding.row))
            record.optionBlock1[static_cast<std::size_t>(c->word)] = static_cast<int>(dialog.*(c->member));
        else if (const auto* v = std::get_if<typename Binding::Value>(&binding.row))
            record.setOptionValue(v->index, v->shownAs == 1.0 ? dialog.*(v->member) : dialog.*(v->member) / v->shownAs);
    }
}

// Runs the dialog filled from the record by its bindings and, after OK, stores it back: true
// when accepted. `prepare` fills what the bindings do not (lists, limits) once they have filled
// the dialog; `beforeStore` sees the accepted dialog while the record still holds the old
// words.
template <class Dialog, class Prepare, class BeforeStore>
bool RunBoundDialog(records::CProcDoc& record, std::span<const OptionBinding<Dialog>> bindings, Prepare prepare,
                    BeforeStore beforeStore)
{
    Dialog dialog;
    fillFromRecord(dialog, record, bindings);
    prepare(dialog);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    beforeStore(dialog);
    storeToRecord(dialog, record, bindings);
    return true;
}

template <class Dialog, class BeforeStore>
bool RunBoundDialog(records::CProcDoc& record, std::span<const OptionBinding<Dialog>> bindings, BeforeStore beforeStore)
{
    return RunBoundDialog<Dialog>(
        record, bindings, [](Dialog&) {}, beforeStore);
}

template <class Dialog> bool RunBoundDialog(records::CProcDoc& record, std::span<const OptionBinding<Dialog>> bindings)
{
    return RunBoundDialog<Dialog>(record, bindings, [](const Dialog&) {});
}

// Runs a dialog that a table cannot describe: `fill` sets it up, `store` takes the accepted
// choice. True when accepted.
template <class Dialog, class Fill, class Store> bool RunDialog(Fill fill, Store store)
{
    Dialog dialog;
    fill(dialog);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    store(dialog);
    return true;
}

} // namespace orvan
