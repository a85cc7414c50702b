#pragma once

// The results area of a record read as the analysis' own struct, for the Commentator builders,
// which only read a record.

#include "records/analysis_record.h"

namespace modframework {

template <class T> const T& ResultsOf(const records::CProcDoc& record)
{
    return const_cast<records::CProcDoc&>(record).results<T>();
}

} // namespace modframework
