#pragma once

// Which paragraph builder, or which analysis module, speaks for a procedure code. The program's
// own analyses name their builders in their descriptors, and the program registers them here
// when it registers the analyses.

#include <optional>
#include <string>

#include "records/commentary_route.h"
#include "records/export.h"

namespace records {
class CProcDoc;
}

namespace notarin {

// The code's paragraphs come from the route's builder from then on; a route without a builder
// removes the code's.
ORVAN_EXPORT void registerCommentary(int code, const records::CommentaryRoute& route);

struct BuiltInRoute {
    records::CommentaryBuilder builder;
    int caseNumber; // what the builder is asked for
};

// For a registered code, the builder and the case that the pane's section maps to.
ORVAN_EXPORT std::optional<BuiltInRoute> builtInRoute(int code, int section);

// The builder's paragraph for the case, from the record; empty for a case it does not know.
ORVAN_EXPORT std::string buildParagraph(const records::CProcDoc& record, const BuiltInRoute& route);

struct ModuleRoute {
    const char* file;  // loaded by this name
    const char* entry; // its interpreter
};

// For a code of an analysis module, the module and its interpreter.
ORVAN_EXPORT std::optional<ModuleRoute> moduleRoute(int code);

} // namespace notarin
