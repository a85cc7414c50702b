#pragma once

namespace orvan {

// One visitor of several lambdas, each taking its own kinds of argument: how a list of fields
// and their places of several kinds (a typed result's) is walked for filing and for loading.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};

} // namespace orvan
