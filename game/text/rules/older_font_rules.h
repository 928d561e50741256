#pragma once
// The older font scaler's sizes, without nodes: one factor from the screen
// size (the smaller of width / 1920 and height / 1080, so a wide phone is
// decided by its height) applied to each font's own size.
namespace orvanta::fonts {

double older_factor(int width, int height);
// A base size times the factor, rounded to the nearest whole number (halves
// away from zero), never below 1 px.
int older_size(int base, double factor);

// What the scaler remembers of one shared font: the size it found before it
// first scaled it and the size it gave it. A font still at the given size
// is scaled from the remembered base again, so running the pass twice (a
// window size change, a second screen while the font stays loaded) never
// multiplies twice; a font someone else has set since starts from its new size.
struct ScaledFont {
    int base = 0;
    int given = 0;
};
// The base to scale from for a font now at `current`, given what was
// remembered (`known` false: never scaled).
int older_base(bool known, const ScaledFont& remembered, int current);

}  // namespace orvanta::fonts
