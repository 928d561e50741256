/*
 * Gives the message calls and frame hooks empty bodies, so they change nothing.
 */
#include "game/gplay/MSSG.h"

namespace orvanta {

MSSG::MSSG() = default;
MSSG::~MSSG() = default;
void MSSG::_call_mssg(double, double) {}
void MSSG::call_copilot(int) {}
void MSSG::_ready() {}
void MSSG::_process(double) {}

}  // namespace orvanta
