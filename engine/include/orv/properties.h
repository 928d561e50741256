#pragma once
// Property tables: each class that scene files, animations or scripts can set
// values on lists its properties once, as a table of name, getter and setter.
// The object's set_property and get_property walk the table of its class and
// then those of its bases, so a property that can be set can always be read
// back, and a class never writes its names twice.
//
// Include this header from .cpp files only: it pulls in the JSON library.
//
//     const orv::PropertyTable<orv::Node>& Label::properties() const {
//         using P = orv::Props<Label>;
//         static const orv::PropertyTable<orv::Node> table(&Base::properties(), {
//             P::field("text", &Label::text_),
//             P::color("font_color", &Label::font_color_),
//             P::choice("align", &Label::align_, {{"left", HAlign::Left}, ...}),
//         });
//         return table;
//     }
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "value.h"

namespace orv {

// One property: its name, how to read it and, unless it is read-only, how to
// set it. `set` returns false when the value has the wrong type or is out of
// the property's range; the object is then left as it was.
template <class Root>
struct Property {
    std::string name;
    std::function<Value(const Root&)> get;
    std::function<bool(Root&, const Value&)> set;  // empty: read-only
};

// The properties one class adds to those of its base class.
template <class Root>
class PropertyTable {
public:
    PropertyTable(const PropertyTable* base, std::vector<Property<Root>> own)
        : base_(base), own_(std::move(own)) {}

    // The entry of `name`, the class's own before its bases'; null if none.
    const Property<Root>* find(std::string_view name) const {
        for (const PropertyTable* t = this; t; t = t->base_)
            for (const auto& p : t->own_)
                if (p.name == name) return &p;
        return nullptr;
    }

    bool set(Root& object, std::string_view name, const Value& value) const {
        const auto* p = find(name);
        return p && p->set && p->set(object, value);
    }

    // Every property of the chain once, a class's own before its bases'.
    std::vector<const Property<Root>*> all() const {
        std::vector<const Property<Root>*> out;
        for (const PropertyTable* t = this; t; t = t->base_)
            for (const auto& p : t->own_)
                if (find(p.name) == &p) out.push_back(&p);
        return out;
    }

private:
    const PropertyTable* base_;
    std::vector<Property<Root>> own_;
};

// --- value conversions ---------------------------------------------------------
// Reading a value into a field, and a field into a value, for the kinds of
// field that tables name directly. Each reader leaves `out` alone on failure.
bool value_to_float(const Value& v, float& out);
bool value_to_double(const Value& v, double& out);
bool value_to_int(const Value& v, int& out);
bool value_to_bool(const Value& v, bool& out);
bool value_to_string(const Value& v, std::string& out);
bool value_to_vec2(const Value& v, glm::vec2& out);
bool value_to_vec3(const Value& v, glm::vec3& out);
bool value_to_vec4(const Value& v, glm::vec4& out);
// [r, g, b(, a)] or "#rrggbb(aa)".
bool value_to_color(const Value& v, glm::vec4& out);
Value vec2_value(glm::vec2 v);
Value vec3_value(glm::vec3 v);
Value vec4_value(glm::vec4 v);
Value color_value(glm::vec4 c);

namespace detail {
inline bool from_value(const Value& v, float& out) { return value_to_float(v, out); }
inline bool from_value(const Value& v, double& out) { return value_to_double(v, out); }
inline bool from_value(const Value& v, int& out) { return value_to_int(v, out); }
inline bool from_value(const Value& v, bool& out) { return value_to_bool(v, out); }
inline bool from_value(const Value& v, std::string& out) { return value_to_string(v, out); }
inline bool from_value(const Value& v, glm::vec2& out) { return value_to_vec2(v, out); }
inline bool from_value(const Value& v, glm::vec3& out) { return value_to_vec3(v, out); }
inline bool from_value(const Value& v, glm::vec4& out) { return value_to_vec4(v, out); }
inline bool from_value(const Value& v, Value& out) {
    out = v;
    return true;
}
inline Value to_value(float x) { return x; }
inline Value to_value(double x) { return x; }
inline Value to_value(int x) { return x; }
inline Value to_value(bool x) { return x; }
inline Value to_value(const std::string& x) { return x; }
inline Value to_value(glm::vec2 x) { return vec2_value(x); }
inline Value to_value(glm::vec3 x) { return vec3_value(x); }
inline Value to_value(glm::vec4 x) { return vec4_value(x); }
inline Value to_value(const Value& x) { return x; }

// Calls a getter given as a member function, a data member or a callable.
template <class T, class G>
decltype(auto) call_get(const G& get, const T& object) {
    return std::invoke(get, object);
}
template <class T, class S, class M>
void call_set(const S& set, T& object, M&& value) {
    std::invoke(set, object, std::forward<M>(value));
}
}  // namespace detail

// Builders of the entries of class T's table. T is the class whose members
// the entries name; the table stores them for the root class (Node, Material3D).
template <class T>
struct Props {
    // A property with hand-written reading and setting:
    //   get(const T&) -> Value-convertible, set(T&, const Value&) -> bool.
    template <class Root = typename T::PropertyRoot, class G, class S>
    static Property<Root> make(std::string name, G get, S set) {
        return {std::move(name), [get](const Root& o) { return Value(get(static_cast<const T&>(o))); },
                [set](Root& o, const Value& v) { return static_cast<bool>(set(static_cast<T&>(o), v)); }};
    }

    // A property that can only be read (a figure the object works out).
    template <class Root = typename T::PropertyRoot, class G>
    static Property<Root> read_only(std::string name, G get) {
        return {std::move(name), [get](const Root& o) { return Value(get(static_cast<const T&>(o))); }, {}};
    }

    // A data member of a kind the conversions above know.
    template <class Root = typename T::PropertyRoot, class M>
    static Property<Root> field(std::string name, M T::*member) {
        return {std::move(name),
                [member](const Root& o) { return detail::to_value(static_cast<const T&>(o).*member); },
                [member](Root& o, const Value& v) {
                    M m{};
                    if (!detail::from_value(v, m)) return false;
                    static_cast<T&>(o).*member = std::move(m);
                    return true;
                }};
    }

    // Read through a getter and set through a setter (member functions or
    // callables), for fields whose setter does more than store the value.
    template <class Root = typename T::PropertyRoot, class G, class S>
    static Property<Root> accessor(std::string name, G get, S set) {
        using M = std::decay_t<decltype(detail::call_get(get, std::declval<const T&>()))>;
        return {std::move(name),
                [get](const Root& o) {
                    return detail::to_value(detail::call_get(get, static_cast<const T&>(o)));
                },
                [set](Root& o, const Value& v) {
                    M m{};
                    if (!detail::from_value(v, m)) return false;
                    detail::call_set(set, static_cast<T&>(o), std::move(m));
                    return true;
                }};
    }

    // A colour member, written as [r, g, b(, a)] or "#rrggbb(aa)".
    template <class Root = typename T::PropertyRoot>
    static Property<Root> color(std::string name, glm::vec4 T::*member) {
        return {std::move(name),
                [member](const Root& o) { return color_value(static_cast<const T&>(o).*member); },
                [member](Root& o, const Value& v) { return value_to_color(v, static_cast<T&>(o).*member); }};
    }

    // An enumeration member written as one of a list of names.
    template <class Root = typename T::PropertyRoot, class E>
    static Property<Root> choice(std::string name, E T::*member,
                                 std::vector<std::pair<std::string, E>> names) {
        return {std::move(name),
                [member, names](const Root& o) -> Value {
                    for (const auto& [n, e] : names)
                        if (e == static_cast<const T&>(o).*member) return n;
                    return nullptr;
                },
                [member, names](Root& o, const Value& v) {
                    if (!v.is_string()) return false;
                    for (const auto& [n, e] : names)
                        if (v.template get_ref<const std::string&>() == n) {
                            static_cast<T&>(o).*member = e;
                            return true;
                        }
                    return false;
                }};
    }
};

}  // namespace orv
