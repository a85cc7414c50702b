/*
 * Holds the shared bodies of the exports that ORVAN_MODULE_BINDING defines in a module. What the
 * program announces is kept in the state moduleState() returns, and the two CallInterpret forms
 * write a record's paragraphs into the caller's string, cut to the text buffer's size. One form is
 * given its builder, the other finds it through the analysis descriptors.
 */
#include "modules/framework/binding.h"

#include <array>

#include "kit/analysis_descriptor.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"
#include "records/module_analyses.h"

namespace modframework {

namespace {

// The caller's buffer holds kTextBufferSize characters with the closing NUL.
void fitBuffer(std::string& out)
{
    // A text of exactly kTextBufferSize characters loses its last one, which leaves room for the
    // NUL.
    if (out.size() >= records::kTextBufferSize)
        out.resize(records::kTextBufferSize - 1);
}

} // namespace

// One string shared by all callers, so its contents last only until the next builder writes to it.
std::string& InterpretScratch()
{
    static std::string scratch;
    return scratch;
}

int Announce(records::HostApplication* application, std::string* textBuffer, int appendFlag)
{
    ModuleState& state = moduleState();
    state.application = application;
    state.textBuffer = textBuffer;
    state.appendFlag = appendFlag;
    ++state.announcements;
    if (application)
        application->setHelpContext(0);
    return 1;
}

void SetAddedText(const std::string& text, int angle)
{
    ModuleState& state = moduleState();
    state.addedText = text;
    state.addedTextAngle = angle;
}

int CallInterpret(records::CProcDoc* record, std::string& out, int section, InterpretBuilder* builder)
{
    out.clear();
    if (record && builder)
        out = builder(*record, InterpretScratch(), section);
    fitBuffer(out);
    return 1;
}

// A descriptor with the exact code wins over any name match, so the codes of the whole list are
// tried first.
const orvan::AnalysisDescriptor* DescribedAnalysisOf(DescribedAnalyses analyses, int code)
{
    for (const orvan::AnalysisDescriptor* analysis : analyses)
        if (analysis->procCode == code)
            return analysis;
    const records::ModuleAnalysis* declared = records::findModuleAnalysis(code);
    if (!declared || !declared->isAnalysis())
        return nullptr;
    for (const orvan::AnalysisDescriptor* analysis : analyses)
        if (analysis->name == declared->entries.prefix)
            return analysis;
    return nullptr;
}

// Returns 1 even when no text is written; the caller sees that from the empty out.
int CallInterpret(records::CProcDoc* record, std::string& out, int section, DescribedAnalyses analyses)
{
    out.clear();
    // A failed analysis has no paragraph: the Commentator names the data error itself.
    if (!record || record->errorMessageId != 0)
        return 1;
    const orvan::AnalysisDescriptor* analysis = DescribedAnalysisOf(analyses, record->procCode);
    if (analysis && analysis->commentary.builder)
        out = analysis->commentary.builder(*record, analysis->commentary.caseOf(section));
    fitBuffer(out);
    return 1;
}

ModuleStart::ModuleStart(std::string_view resourceModule)
{
    StartModule(resourceModule);
}

} // namespace modframework
