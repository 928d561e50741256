#pragma once
// A `dynamic_cast` that first tries the one class the pointer almost always
// points to. The scripts ask every tick for the player's flight state, the
// game's global state and the flight scene root; `dynamic_cast` walks the
// class graph each time, while a type check against the common class is a
// comparison. Any other class (a subclass, an unrelated node, an object under
// construction or destruction, whose dynamic type is then its base) takes the
// `dynamic_cast`, so the answer is always the one `dynamic_cast` gives.
#include <typeinfo>

namespace orvanta {

template <class To, class Usual, class From>
To* exact_or_dynamic_cast(From* p) {
    if (!p) return nullptr;
    if (typeid(*p) == typeid(Usual)) return static_cast<Usual*>(p);
    return dynamic_cast<To*>(p);
}

}  // namespace orvanta
