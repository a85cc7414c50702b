#pragma once

// The three exports every analysis module offers the program besides its procedures' entries:
// Is<Mod>Loaded, <Mod>SetAddedText and Call<Mod>Interpret. A module writes one line,
//
//     ORVAN_MODULE_BINDING(Doe, "FENWIX", dumarel::kDoeAnalyses)
//
// (or ORVAN_MODULE_BINDING_NAMED where its words differ, as the quality module's do) in one of
// its own source files: the exports are then defined in the module itself, checked against
// the program's entry types, and the module's start-up names its resource module. The last
// argument lists the module's analyses: Call<Mod>Interpret writes a record's paragraphs with
// the Commentator builder its analysis' descriptor names. A module whose procedures describe
// themselves at start-up (the customer module) hands its own builder instead.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/entry_points.h"
#include "records/export.h"

namespace records {
class CProcDoc;
class HostApplication;
} // namespace records

namespace orvan {
struct AnalysisDescriptor;
}

namespace modframework {

// The module's interpretive text of the record's item `section`; empty for a procedure code
// the module does not know. The scratch buffer is the module's, for the builders to format in.
using InterpretBuilder = std::string(records::CProcDoc& record, std::string& scratch, int section);

// Keeps the application object, the text buffer and the Commentator-append flag and clears
// the application's help context. Always 1.
int Announce(records::HostApplication* application, std::string* textBuffer, int appendFlag);
// Keeps the text and angle for the next graph rebuilt.
void SetAddedText(const std::string& text, int angle);
// Copies the builder's paragraphs into out (empty for a code the module does not know). 1.
int CallInterpret(records::CProcDoc* record, std::string& out, int section, InterpretBuilder* builder);

// The analyses a module computes, each descriptor naming its Commentator builder (`commentary`).
using DescribedAnalyses = std::span<const orvan::AnalysisDescriptor* const>;
// The analysis of a record of procedure `code`: the descriptor of that code, else the one whose
// name is the prefix of the entries the code's declaration names (one descriptor that serves
// several codes, as the control charts' does); null when none is the module's.
const orvan::AnalysisDescriptor* DescribedAnalysisOf(DescribedAnalyses analyses, int code);
// Copies the paragraphs of the record's analysis into out: its descriptor's builder, asked for
// the case the section maps to; empty for a failed analysis, a code the module does not know or
// an analysis without paragraphs. 1.
int CallInterpret(records::CProcDoc* record, std::string& out, int section, DescribedAnalyses analyses);
// The scratch buffer the module's paragraph builders format in.
std::string& InterpretScratch();

// Runs the module's start-up when the library is loaded.
struct ModuleStart {
    explicit ModuleStart(std::string_view resourceModule);
};

} // namespace modframework

#define ORVAN_MODULE_BINDING_NAMED(isLoaded, setAddedText, callInterpret, resourceModule, analyses)                    \
    ORVAN_ENTRY int isLoaded(records::HostApplication* application, std::string* textBuffer, int appendFlag)           \
    {                                                                                                                  \
        return modframework::Announce(application, textBuffer, appendFlag);                                            \
    }                                                                                                                  \
    ORVAN_ENTRY void setAddedText(const std::string& text, int angle)                                                  \
    {                                                                                                                  \
        modframework::SetAddedText(text, angle);                                                                       \
    }                                                                                                                  \
    ORVAN_ENTRY int callInterpret(records::CProcDoc* record, std::string& out, int section)                            \
    {                                                                                                                  \
        return modframework::CallInterpret(record, out, section, analyses);                                            \
    }                                                                                                                  \
    static_assert(std::is_same_v<decltype(isLoaded), records::AnnounceEntry>);                                         \
    static_assert(std::is_same_v<decltype(setAddedText), records::SetAddedTextEntry>);                                 \
    static_assert(std::is_same_v<decltype(callInterpret), records::CallInterpretEntry>);                               \
    static const modframework::ModuleStart moduleStart_##isLoaded                                                      \
    {                                                                                                                  \
        resourceModule                                                                                                 \
    }

#define ORVAN_MODULE_BINDING(word, resourceModule, analyses)                                                           \
    ORVAN_MODULE_BINDING_NAMED(Is##word##Loaded, word##SetAddedText, Call##word##Interpret, resourceModule, analyses)
