#pragma once

// Which paragraph builder, or which analysis module, speaks for a procedure code.

#include <optional>
#include <string>

#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The paragraph builders of the built-in analyses, one per family of analyses.
enum class Family {
    OneVariable,
    SimpleRegression,
    MultipleRegression,
    Plot,
    Tabulation,
    MultipleVariable,
    TwoSample,
    OneWay,
    Multifactor,
    Crosstab,
};

struct BuiltInRoute {
    Family family;
    int caseNumber;  // what the family's builder is asked for
};

// For a built-in code, the builder and the case that the pane's section maps to.
ORVAN_EXPORT std::optional<BuiltInRoute> builtInRoute(int code, int section);

// The family's paragraph for the case, from the record; empty for a case it does not know.
ORVAN_EXPORT std::string buildParagraph(const records::CProcDoc& record, const BuiltInRoute& route);

struct ModuleRoute {
    const char* file;   // loaded by this name
    const char* entry;  // its interpreter
};

// For a code of an analysis module, the module and its interpreter.
ORVAN_EXPORT std::optional<ModuleRoute> moduleRoute(int code);

}  // namespace notarin
