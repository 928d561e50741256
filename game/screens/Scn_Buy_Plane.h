#pragma once
// Scn_Buy_Plane: the plane shop, the only place where airliners are bought.
// The player browses the airliners of the aircraft catalog one at a time
// (name, price, picture, a typed spec sheet and about text), hires a crew of
// four through the crew hiring panel and buys the plane: only with all four
// posts filled and enough cash. A purchase adds the plane to every per-plane
// list of the save with its crew, a random condition and registration, takes
// the price, saves and returns to the main menu. Private planes are never
// offered and never sold here; a purchase is booked once.
#include <array>
#include <string>
#include <vector>

#include "game/data/crew_records.h"
#include "game/screens/career_screen.h"
#include "game/screens/rules/shop_rules.h"
#include "orv/ui/controls.h"

namespace orvanta {

class GameManager;

class Scn_Buy_Plane : public CareerScreen {
    ORV_CLASS(Scn_Buy_Plane, CareerScreen)
public:
    const std::string tscn_Name = "Buy_Plane";
    int idplane = 0;             // the plane on display
    std::vector<int> airliners;  // every catalog ID, ascending

    // The pending crew: records (empty until hired), costs per flight and scores.
    std::string pilot, copilot, steward, stewardess;
    double pilot_cost = 0, copilot_cost = 0, steward_cost = 0, stewardess_cost = 0;
    double pilot_att = 0, copilot_att = 0, steward_att = 0, stewardess_att = 0;

    // Parts of the screen by path from the root.
    static constexpr const char* kCashLabel = "UI/MainContainer/cashLabel";
    static constexpr const char* kPriceLabel = "UI/MainContainer/PanelBuy/Label2";
    static constexpr const char* kNameLabel = "UI/MainContainer/PanelBuy/name";
    static constexpr const char* kThumbnail = "UI/MainContainer/PanelBuy/thumb";
    static constexpr const char* kNext = "UI/MainContainer/PanelBuy/btn_next";
    static constexpr const char* kPrior = "UI/MainContainer/PanelBuy/btn_prior";
    static constexpr const char* kQuit = "UI/MainContainer/btn_quit";
    static constexpr const char* kBuy = "UI/MainContainer/PanelBuy/ButtonBuy";
    static constexpr const char* kSpecs = "UI/MainContainer/SpecsPanel/Specs";
    static constexpr const char* kAbout = "UI/MainContainer/AboutPanel/AboutLabel";
    static constexpr const char* kCrewRow = "UI/MainContainer/planeName";
    static constexpr const char* kCrewTable = "UI/MainContainer/Monitor/Rankings";
    static constexpr const char* kHire = "UI/PanelHire";
    static constexpr const char* kConfirm = "UI/Confirm";
    static constexpr const char* kConfirmText = "UI/Confirm/text";
    static constexpr const char* kConfirmButton = "UI/Confirm/btn_confirm";
    static constexpr const char* kCancelButton = "UI/Confirm/btn_cancel";

    // The crew hiring panel's hire: the candidate becomes the post's pending
    // member (replacing an earlier one), then the crew table is refreshed.
    void set_pending(CrewPost post, const std::string& record, double cost, double att);
    // Refreshes the crew table from the pending crew.
    void updateCrew();
    // With a game pad, the focus goes to the next-plane button.
    void focus_btn_next();

    void _on_btn_next_pressed();
    void _on_btn_prior_pressed();
    void _on_btn_quit_pressed();
    void _on_ButtonBuy_button_up();
    void _confirmed();
    void _canceled();

    // True once a purchase is booked (the screen is leaving).
    bool purchased() const { return purchased_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

private:
    PrivateFlag private_flag() const;
    orv::Value plane_key(const char* key) const;
    void show_plane();
    void browse_to(std::optional<int> id);
    bool confirming() const;
    void open_confirm(const std::string& text, bool can_confirm);
    void set_safe_area();

    bool purchased_ = false;
    // The plane and price that the open confirmation names.
    int confirm_id_ = -1;
    orv::Value confirm_price_;
};

}  // namespace orvanta
