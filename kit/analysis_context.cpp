#include "kit/analysis_context.h"

#include "kit/graphics_engine.h"

namespace orvan {

// The key functions, so that the interfaces' type information is one across libraries.
SheetAccess::~SheetAccess() = default;
AnalysisContext::~AnalysisContext() = default;
GraphicsEngine::~GraphicsEngine() = default;

} // namespace orvan
