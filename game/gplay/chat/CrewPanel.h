#pragma once
// CrewPanel: the HUD's crew panel `Crew`: the portraits of the flown plane's
// co-pilot ("CPPortrait") and stewardess ("STWSPortrait"), and the buttons
// `CP_btn` and `STWS_btn` that open their chats `ChatCP` and `ChatSTWDS`
// (found by name in the same HUD layer), hiding the other one. The keys of
// the actions `chat_copilot` and `chat_stewardess` press the two buttons.
#include "game/gplay/chat/CrewChat.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class CrewPanel : public orv::Panel {
    ORV_CLASS(CrewPanel, orv::Panel)
public:
    void open_copilot();
    void open_stewardess();
    CrewChat* copilot_chat() const { return copilot_.get(); }
    CrewChat* stewardess_chat() const { return stewardess_.get(); }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void open(CrewChat* chat, CrewChat* other);
    orv::Handle<CrewChat> copilot_, stewardess_;
};

}  // namespace orvanta
