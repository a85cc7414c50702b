#pragma once

// The fields of the variable-input dialogs, by template: each field in field order (the order
// of the arrow buttons, so field 1 is the first variable field and the selection field is
// the last, but for Multiple Regression's weight after it), the edit control that holds it and
// the checks it gets on OK. The dialogs
// are built from these tables, and the headless driver finds "field N" of an input dialog here.

#include <span>

#include "records/export.h"

namespace orvan {

enum class FieldKind {
    Single,    // one column name or expression
    Selection, // the optional condition that selects rows
    MultiLine, // a list of names or expressions, one per line
};

struct InputField {
    int control; // the edit control
    FieldKind kind;
    bool blankAllowed;
    bool charactersAllowed; // a character column passes the check
    int maxEntries = 0;     // multi-line fields: lines at most
    int minEntries = 0;     // multi-line fields: lines at least (message 1056 below it)
};

struct InputDialogShape {
    int templateId;
    std::span<const InputField> fields;
    // The column list allows several selected names, which the arrows move into the active
    // field; otherwise an arrow moves the one selected name.
    bool multiColumn;
    // A double-click inserts the name at the caret of a multi-line field instead of appending it.
    bool insertAtCaret;
};

// The characters a field may hold when the dialog reads it back.
inline constexpr int kFieldCharacters = 64;
inline constexpr int kListFieldCharacters = 960;

inline int fieldCharacterLimit(const InputField& field)
{
    return field.kind == FieldKind::MultiLine ? kListFieldCharacters : kFieldCharacters;
}

// The shape of the input dialog of that template; null for any other template.
ORVAN_EXPORT const InputDialogShape* findInputDialogShape(int templateId);

// The control that holds field `field` (from 1) of the input dialog of that template; 0 when
// the template is no input dialog or has no such field.
ORVAN_EXPORT int inputFieldControl(int templateId, int field);

} // namespace orvan
