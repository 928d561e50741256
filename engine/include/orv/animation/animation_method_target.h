#pragma once
// AnimationMethodTarget: what a node implements (next to its node class) so
// that method tracks can call it by name:
//
//   class AnimManagerK : public orv::Node, public orv::AnimationMethodTarget {
//       bool call_animation_method(std::string_view m, const orv::Value& args) override {
//           if (m == "_gear_is_up") { gearFlag = 1; return true; }
//           return false;
//       }
//   };
//
// A method key aimed at a node that does not implement it, or naming a
// method the node does not know, logs one warning per player and method.
// Every method key is also reported by AnimationPlayer::method_called.
#include <string_view>

#include "orv/value_fwd.h"

namespace orv {

class AnimationMethodTarget {
public:
    virtual ~AnimationMethodTarget() = default;
    // `args` is a list. Returns false when the method is unknown.
    virtual bool call_animation_method(std::string_view method, const Value& args) = 0;
};

}  // namespace orv
