#pragma once

// Procedure codes: which analysis a code names, who computes it (a built-in function or an
// analysis module), the module's file and its per-module entries, and the names of the
// module entries of each procedure, built from the procedure's prefix. The rows of the module
// analyses come from their list (records/module_analyses.h), those of the program's own from
// their descriptors.

#include <string>
#include <string_view>

#include "records/customer_module.h"
#include "records/export.h"
#include "records/module_analyses_layout.h"
#include "records/module_analysis.h"

namespace orvan {

// The module word of the per-module entries: announce, added text and interpretation.
using ModuleFile = records::ModuleFile;

// The entries of a procedure take no variant argument.
using records::kShortForm;

struct ProcedureCode {
    int code = 0;
    const ModuleFile* module = nullptr;  // null: computed by the program itself
    // The name the procedure's entries begin with; for a built-in code, the name of the
    // program's analysis that computes it. Empty: no entries of its own.
    std::string_view prefix;
    int variant = kShortForm;           // passed last by the long entry forms
    std::string_view optsPrefix;        // where the options entry has a prefix of its own
    std::string_view beginAgainPrefix;  // likewise the begin-again entry
};

// Codes kFirstCustomCode to kLastCustomerCode are the customer module's; its procedure
// records describe the first ten.
using records::module_analyses::kLastCustomerCode;

enum class EntryKind { Dialog, Setup, Begin, BeginAgain, Item, Opts, Vsave, Exclude, RedoItem1 };

// The row of the code; null for a code no analysis has. Customer codes have no row of their
// own: their module is the customer module and their entry names come from its procedure table.
ORVAN_EXPORT const ProcedureCode* findProcedure(int code);

ORVAN_EXPORT bool isCustomerCode(int code);

// The module that computes the code, or null for a built-in or unknown code.
ORVAN_EXPORT const ModuleFile* moduleFileOf(int code);

// The variant the long entry forms pass: the table's, or for a customer code the index of its
// procedure record (code - 2538). kShortForm for short forms and built-in codes.
ORVAN_EXPORT int procedureVariant(int code);

// The name of the module entry of that kind for the code; empty when the code has none (a
// built-in or unknown code, a customer code without a procedure record). A customer
// procedure's second options entry serves as its RedoItem1; it has no Exclude entry.
ORVAN_EXPORT std::string entryName(int code, EntryKind kind);

}  // namespace orvan
