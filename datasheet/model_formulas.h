#pragma once

// Model formulas for the fitting routines: an expression in which up to twelve parameters
// stand as the placeholder constants 1.2345e40 to 1.2345e51 (written exactly so). It is parsed
// once, evaluated any number of times with new parameter values, and released:
//   CallModelPreParser(formula)   1 when it parses (the data file then stays tied and the
//                                 column records locked); 0 after the parser's message
//   CallModelParser(...)          any number of times
//   ModelParserCleanup()          exactly once after a pre-parse that returned 1
// Nothing else may evaluate an expression in between.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace gridell {

inline constexpr int kModelParameters = 12;

// names[k], where given, is what the user typed for placeholder k: the parser's messages quote
// it in place of the placeholder, at the pre-parse and at every evaluation of the model.
ORVAN_EXPORT int CallModelPreParser(std::string_view formula, std::span<const std::string> names = {});

// Evaluates the model with parameters[0..11] and writes its values into values, which has room
// for capacity doubles. 1 with the values written. 0 when the model fails to evaluate (its
// message is shown and the model is dropped until it is parsed again), gives characters, is a
// plain column (nothing written), or has more values than capacity (message). On a domain error
// the warning is shown when showErrors is set, else values[0] becomes -32768.0; the result is
// then 1 when domainErrorResult is not 0, else 0.
ORVAN_EXPORT int CallModelParser(const double* parameters, double* values, int capacity, int showErrors,
                                 int domainErrorResult);

// CallModelParser with the values handed over rather than copied: on 1 values holds the model's
// values (at most capacity of them), the block the evaluation wrote them in; what it held before
// is dropped. On a domain error that is not shown it holds one missing value.
ORVAN_EXPORT int CallModelParserInto(const double* parameters, std::vector<double>& values, std::size_t capacity,
                                     int showErrors, int domainErrorResult);

ORVAN_EXPORT void ModelParserCleanup();

} // namespace gridell
