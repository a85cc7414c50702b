#pragma once

// The cancel box of a running print job: the abort procedure puts it up from its second call
// on, lets waiting events through, and answers whether printing goes on.

#include "records/export.h"

class QWidget;

namespace gridell {

// True to go on printing, false once the user cancelled. The box is owned by the window given
// (none: a top-level box).
ORVAN_EXPORT bool SSAbortProc(QWidget* owner = nullptr);

// Closes the box and readies the procedure for the next job.
ORVAN_EXPORT void EndPrintAbort();

// The box while it is up (for its caption and its Cancel button), else null.
ORVAN_EXPORT QWidget* printAbortBox();
// Cancels as the box's button does.
ORVAN_EXPORT void cancelPrintAbort();

} // namespace gridell
