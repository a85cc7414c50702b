#pragma once

// The two directions of a typed result's one list of parts. An analysis names each part of its
// result once, with its place in the record: a block of the variable table (`RecordBlock`) or a
// field of the results area or the record; storing and loading are these two visitors over that
// list, so the two directions cannot drift apart.

#include <cstdint>
#include <variant>

#include "records/analysis_record.h"

namespace orvan {

struct RecordBlock {
    int entry;
};

struct StoreParts {
    records::CProcDoc& record;
    // Only parts that hold something, each with its count: for a computation that stops before
    // it reaches some parts, whose entries it cleared first.
    bool onlyFilled = false;

    template <class T> void operator()(RecordBlock block, const T& values) const
    {
        if (onlyFilled && values.empty())
            return;
        records::VariableEntry& entry = record.variableTable[static_cast<std::size_t>(block.entry)];
        if (onlyFilled)
            entry.count = static_cast<std::int32_t>(values.size());
        entry.data = values;
    }
    template <class Field, class Value> void operator()(Field& field, const Value& value) const
    {
        field = static_cast<Field>(value);
    }
};

struct LoadParts {
    const records::CProcDoc& record;

    template <class T> void operator()(RecordBlock block, T& values) const
    {
        if (const T* stored = std::get_if<T>(&record.variableTable[static_cast<std::size_t>(block.entry)].data))
            values = *stored;
    }
    template <class Field, class Value> void operator()(const Field& field, Value& value) const
    {
        value = static_cast<Value>(field);
    }
    // A count kept as a double.
    void operator()(const double& field, int& value) const { value = static_cast<int>(field + 0.5); }
};

} // namespace orvan
