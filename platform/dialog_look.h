#pragma once

// What a dialog changes of its look once open: its height fitted to the controls it shows, and
// controls whose columns of text must line up.

#include "records/export.h"

namespace platform {

class Dialog;
class DialogItem;

// After controls at the foot of an open dialog were hidden (rows the dialog does not use): the
// group boxes framing them and the window end below the lowest control still shown, with the
// template's margins, instead of framing an empty area. A dialog that hid nothing stays as it is.
ORVAN_EXPORT void fitDialogToShownControls(Dialog& dialog);

// Shows the control's text (a label, or a list's entries) in the fixed-pitch font of that point
// size, so that texts laid out in columns of characters line up under each other.
ORVAN_EXPORT void useFixedPitchFont(DialogItem& item, int pointSize);

}  // namespace platform
