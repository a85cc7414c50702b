/*
 * Hands all callers one mutable string.
 */
#include "kit/analysis_note.h"

namespace orvan {

std::string& analysisNoteText()
{
    // Starts empty and keeps its text between calls.
    static std::string note;
    return note;
}

} // namespace orvan
