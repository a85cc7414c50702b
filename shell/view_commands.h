#pragma once

// Commands that the Casebook and Commentator views, both edit views, carry out alike.

#include <QPoint>

#include "records/export.h"

namespace platform {
class EditView;
}

namespace orvan {

// Copies the lines that the view's selection touches (every line when nothing is selected) to
// the Pinboard as its pending text, under a source that no analysis pane has.
ORVAN_EXPORT void copyTextToPinboard(const platform::EditView& view);

// The view's context menu (the first popup of the menu resource): its undo item greyed when
// the text cannot be undone, cut and copy without a selection, paste without text on the
// clipboard. The chosen command goes to the view.
ORVAN_EXPORT void showEditContextMenu(platform::EditView& view, int menuId, const QPoint& globalPosition);

}  // namespace orvan
