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
#include <type_traits>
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

// A cast down the class tree (`To` derives from `From`) whose answer is
// remembered per class, yes and no alike: for a class already met it is a
// type comparison and a `static_cast`. For scripts that cast nodes of many
// classes every update (shown or hidden, label or rich text). The answer is
// the one `dynamic_cast` gives, for the same reasons as above.
template <class To, class From>
To* class_cast(From* p) {
    static_assert(std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<To>>,
                  "class_cast casts down the class tree only");
    if (!p) return nullptr;
    const std::type_info& type = typeid(*p);
    struct Seen {
        const std::type_info* type;
        bool is_to;
    };
    constexpr size_t kMaxRemembered = 64;
    thread_local std::vector<Seen> seen;
    for (const Seen& s : seen)
        if (s.type == &type) return s.is_to ? static_cast<To*>(p) : nullptr;
    To* to = dynamic_cast<To*>(p);
    if (seen.size() < kMaxRemembered) seen.push_back({&type, to != nullptr});
    return to;
}

}  // namespace orvanta
