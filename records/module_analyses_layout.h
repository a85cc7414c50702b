#pragma once

// The codes and commands of the customer module's procedures, which describe themselves when the
// module starts (records/customer_module.h). The analyses of the other modules are named in their
// own layout headers and listed in records/module_analyses.h.

namespace records::module_analyses {

// The first ten codes and commands are described by the module's procedure records.
inline constexpr int kFirstCustomCode = 2538;
inline constexpr int kFirstCustomCommand = 32910;
inline constexpr int kLastCustomerCode = 2553;

} // namespace records::module_analyses
