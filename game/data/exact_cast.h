#pragma once
// A `dynamic_cast` that first tries the one class the pointer almost always
// points to, and remembers the classes that are not a `To`. The scripts ask
// every tick for the player's flight state, the game's global state and the
// flight scene root (and ask an AI plane for a flight state it does not
// have); `dynamic_cast` walks the class graph each time, while a type check
// is a comparison. Whether the cast fails depends on the object's class
// alone, and an object under construction or destruction has the class of
// the part being built or torn down, as the cast sees it; so the answer is
// always the one `dynamic_cast` gives.
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace orvanta {

template <class To, class Usual, class From>
To* exact_or_dynamic_cast(From* p) {
    if (!p) return nullptr;
    const std::type_info& type = typeid(*p);
    if (type == typeid(Usual)) return static_cast<Usual*>(p);
    // Classes met that are no `To` (a short list: the few classes asked about).
    constexpr size_t kMaxRemembered = 32;
    thread_local std::vector<const std::type_info*> not_to;
    for (const std::type_info* t : not_to)
        if (t == &type) return nullptr;
    To* to = dynamic_cast<To*>(p);
    if (!to && not_to.size() < kMaxRemembered) not_to.push_back(&type);
    return to;
}

}  // namespace orvanta
