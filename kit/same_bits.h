#pragma once

#include <cstring>
#include <span>
#include <type_traits>

namespace orvan {

// Whether two runs of values (vectors or spans) are the same bit for bit: what a kept result was
// made of against the data now (0 and -0 are not the same data to a fit).
template <class Held, class Values> bool SameBits(const Held& held, const Values& values)
{
    const std::span a(held);
    const std::span b(values);
    using T = std::remove_cv_t<typename decltype(a)::element_type>;
    static_assert(std::is_same_v<T, std::remove_cv_t<typename decltype(b)::element_type>>);
    static_assert(std::is_trivially_copyable_v<T>);
    return a.size() == b.size() && (b.empty() || std::memcmp(a.data(), b.data(), b.size() * sizeof(T)) == 0);
}

} // namespace orvan
