#pragma once

// The design-creation wizard: the chain of definition, selection and option dialogs through
// which a new design is created or the current one redefined. Every answer is kept while the
// user moves back and forth; only on acceptance is the experiment record filled, the design
// built and written into the data sheet.

namespace dumarel {

enum WizardMode {
    kRedefineAsked = 0, // the current design, showing only what must be asked
    kNewDesign = 1,
    kRedefineAll = 2,
};

// 1 when the design was accepted and written, 0 when the user cancelled or it could not be
// built. slot -1 keeps the Display Blocked Designs choice module-wide, any other slot in the
// design-attributes analysis of that slot.
int RunDesignWizard(int mode, int slot);

// The module-wide Display Blocked Designs choice, which the design-attributes procedure copies
// at its set-up.
int& ModuleDisplayBlockedDesigns();

} // namespace dumarel
