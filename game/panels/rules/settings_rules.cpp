/*
 * Maps stored options to button positions and prepares numbers for the settings panel. A returned
 * index is a position in kPixelation, kStyles or kPanCam, so reordering a table changes which
 * button an index means.
 */
#include "game/panels/rules/settings_rules.h"

#include <cmath>
#include <cstdio>

namespace orvanta::settings {

std::optional<size_t> pixelation_button(const orv::Value& stored) {
    if (!stored.is_number()) return std::nullopt;
    const double v = stored.get<double>();
    for (size_t i = 0; i < kPixelation.size(); ++i)
        if (v == kPixelation[i].value) return i;
    return std::nullopt;
}

std::optional<size_t> style_button(const orv::Value& stored) {
    // A stored real such as 2.0 finds no button here, while pixelation_button accepts any kind of
    // number.
    if (!stored.is_number_integer()) return std::nullopt;
    const auto v = stored.get<long long>();
    for (size_t i = 0; i < kStyles.size(); ++i)
        if (v == kStyles[i].value) return i;
    return std::nullopt;
}

size_t pan_cam_button(const orv::Value& stored) {
    return stored.is_string() && stored.get<std::string>() == kPanCam[0].value ? 0 : 1;
}

std::string time_scale_caption(const std::string& prefix, double speed) {
    char text[64];
    if (!std::isfinite(speed)) speed = 0;
    // The format always writes a decimal point, so the stripping below stops there and cannot eat
    // whole digits: 10.00 becomes 10, not 1.
    std::snprintf(text, sizeof text, "%.2f", std::round(speed * 100.0) / 100.0);
    std::string digits = text;
    // Trailing zeros and a bare decimal point go: 1.50 -> 1.5, 2.00 -> 2.
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    // A small negative speed such as -0.001 rounds to -0.00, which the stripping leaves as -0.
    if (digits == "-0") digits = "0";
    return prefix + digits + " x";
}

double stored_number(const orv::Value& stored, double fallback) {
    if (!stored.is_number()) return fallback;
    const double v = stored.get<double>();
    return std::isfinite(v) ? v : fallback;
}

}  // namespace orvanta::settings
