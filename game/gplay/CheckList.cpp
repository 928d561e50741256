/*
 * Gives set_param and _ready empty bodies, so calling them changes nothing.
 */
#include "game/gplay/CheckList.h"

namespace orvanta {

CheckList::CheckList() = default;
CheckList::~CheckList() = default;
void CheckList::set_param(const std::string&) {}
void CheckList::_ready() {}

}  // namespace orvanta
