#pragma once
// adjustFontsBKP: the older font scaler (the live one is adjustFonts). On a
// phone, once at set-up, it makes the default label font of the theme Pix20
// and scales every font its screen's labels and coloured text boxes draw with
// by one factor from the screen size (older_factor), then it removes itself
// after 5 s. A window size change meanwhile runs the pass again with the size
// taken at set-up. It sets no typeface and has no size table; on other
// platforms it does nothing at all.
//
// The fonts are shared by every user while loaded, so each is scaled from the
// size it had before any older scaler touched it (older_base): sizes never
// compound, and never go below 1 px.
//
// Property "scroll_check" (default off): while it is on, every frame until
// the scaler goes, coloured text boxes whose text does not fit step their
// font down as the live scroll check does.
#include <vector>

#include "orv/node.h"
#include "orv/render/font.h"

namespace orvanta {

class adjustFontsBKP : public orv::Node {
    ORV_CLASS(adjustFontsBKP, orv::Node)
public:
    static constexpr double kLifetime = 5.0;

    bool scroll_check = false;

    double factor() const { return factor_; }
    double timer() const { return timer_; }
    int passes() const { return passes_; }
    // The scaling pass over the screen (ajusteFontes2).
    void scale_pass();
    // The distinct fonts the labels and text boxes under `root` draw with, in
    // the order met (each node before its children).
    static std::vector<orv::FontPtr> fonts_in_use(orv::Node* root);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool mobile_ = false;
    int width_ = 0, height_ = 0;
    double factor_ = 1.0;
    double timer_ = 0.0;
    int passes_ = 0;
};

}  // namespace orvanta
