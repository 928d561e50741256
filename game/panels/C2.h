#pragma once
// C2: the fleet plane card inside the main menu's statistics window. It shows
// one airliner of the fleet in detail (name, registration, thumbnail, overall
// condition, the portraits, surnames and scores of its four crew members and
// their cost per flight) and its sale state. From it the player replaces a
// crew member through the crew hiring panel it hosts, lists the plane for
// sale (at least one airliner always stays unlisted) or withdraws the listing.
// The statistics page opens it for a slot (FleetCardView) and closes it.
#include <array>
#include <string>

#include "game/panels/crew_card_host.h"
#include "game/panels/fleet_card.h"
#include "orv/ui/control.h"

namespace orvanta {

class SimpleMssg;

class C2 : public orv::Control, public CrewCardHost, public FleetCardView {
    ORV_CLASS(C2, orv::Control)
public:
    // Parts of the card, by path from the card.
    static constexpr const char* kMain = "Main";  // the main column with the rows "0", "00", "1", "2"
    static constexpr const char* kThumb = "Main/1/col3";
    static constexpr const char* kName = "Main/2/Label3";
    static constexpr const char* kPrefix = "Main/2/Label4";
    static constexpr const char* kCondition = "Main/2/Label5";
    static constexpr const char* kBack = "Main/2/btnBK";
    static constexpr const char* kHire = "Main/Hire/PanelHire";
    static constexpr const char* kPortraits = "planeName3";
    static constexpr const char* kCrewTable = "Rankings";
    static constexpr const char* kTotalCost = "Rankings/6/TotalCost";
    static constexpr const char* kSale = "SalePanel";
    static constexpr const char* kList = "SalePanel/List_Btn";
    static constexpr const char* kForSale = "SalePanel/forsale";
    static constexpr const char* kWithdraw = "SalePanel/btnCancel";
    // The main menu's message panel, by path from the screen's root.
    static constexpr const char* kMessagePanel = "MSSGPanel";
    static constexpr const char* kConfirm = "MSSGPanel/btn_confirm";
    static constexpr const char* kMessageCancel = "MSSGPanel/btn_cancel";

    // The fleet slot on show (a position in the fleet's lists).
    int idx = 0;
    // The crew of the slot as the table shows it, in table order: pilot,
    // co-pilot, stewardess, steward (records, scores, costs per flight).
    std::array<std::string, 4> crew;
    std::array<int, 4> scores{};
    std::array<int, 4> costs{};
    int total_cost = 0;

    // Fills the whole card for slot `idx`.
    void update_panel() override;
    int card_slot() const override { return idx; }
    void show_slot(int slot) override {
        idx = slot;
        update_panel();
    }
    // The crew part of update_panel: portraits, then the table.
    void set_crew();
    void updateCrew();
    // The sale row for the current listing state of `idx`.
    void check_forSale();

    // List for sale: the question with the confirm button, or the keep-one refusal.
    void _on_List_Btn_pressed();
    // The message panel's confirm button: lists the slot the question was asked for.
    void _on_btn_confirm_pressed();
    // Withdraws the listing (an offer already on screen stays open, but can no longer be accepted).
    void _on_btnCancel_pressed();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool slot_shown() const;
    bool may_list(int slot) const;
    SimpleMssg* message() const;
    void show_message(const char* key, int slot);
    void focus_keys(orv::Node* from, const char* path) const;
    bool hiring_ = false;
    std::string cancel_caption_;  // the message panel's close caption while the sale question shows
};

}  // namespace orvanta
