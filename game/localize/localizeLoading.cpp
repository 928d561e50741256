#include "game/localize/localizeLoading.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"title", "title", "K_LOADING"},
    {"mssg", "mssg", "K_PRESSB"},
};
}  // namespace

const std::span<const ScreenText> localizeLoading::kTexts{kTable};

}  // namespace orvanta
