#pragma once

// A data sheet of four columns (mpg, weight, cyl numeric; make characters) for the input
// dialogs, with stand-ins for the Casebook view's field check and the Transform Data dialog.

#include <string>
#include <vector>

#include "analysis/dialogs/dialog_conventions.h"
#include "tests/analysis/dialog_fixture.h"

namespace orvan::test {

struct FieldCheck {
    int field;
    std::string text;
    int blankAllowed;
    int charactersAllowed;
    bool operator==(const FieldCheck&) const = default;
};

class InputDialogTest : public DialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog with `drive`; returns what doModal returned.
    int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive);
    // The index of the named column in the dialog's list.
    static int listIndex(platform::DialogSession& session, const std::string& name);
    // The list's entries without their blanks, in list order.
    static std::vector<std::string> listNames(platform::DialogSession& session);

    std::vector<FieldCheck> checks;  // every check the dialogs asked for
    std::vector<std::string> edited; // every expression handed to the Transform Data dialog
    std::string transformResult;     // what it gives back
    bool transformAccepted = true;
};

} // namespace orvan::test
