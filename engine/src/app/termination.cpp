/*
 * Turns SIGTERM and SIGINT into a flag that is polled, so the program ends in its normal course,
 * not inside a handler.
 */
#include <csignal>

#include "backend.h"

namespace orv {

namespace {
volatile std::sig_atomic_t g_terminate = 0;
void on_signal(int) { g_terminate = 1; }
}  // namespace

bool termination_requested() { return g_terminate != 0; }

void install_termination_handler() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace orv
