// The fleet plane card and a buyer's offer letter drawn offscreen in the main
// menu. The pictures are written to the build folder (card-screens/) for a
// look; the test checks that the plane's thumbnail, the crew portraits, the
// crew cost and the letter's buyer portrait are drawn where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/panels/C2.h"
#include "game/panels/OfferPanel.h"
#include "game/screens/Scn_Menu.h"
#include "offscreen_game.h"
#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Pixels of `area` (design space) that differ from the colour `hex`.
size_t pixels_unlike(const orv::Image& img, const char* hex, orv::Rect area) {
    const orv::Rgba8 c = orv::Color::to_rgba8(orv::Color::from_hex(hex));
    // Areas are given in the 1920 by 1080 design space, so they are scaled to the size of the
    // picture. The same area and limits can then be used at another window size, though the pixel
    // count shrinks with the picture.
    const float sx = img.width() / 1920.0f, sy = img.height() / 1080.0f;
    size_t n = 0;
    // Both ends are cut to whole pixels and the far one is left out. In a picture 1280 wide, an
    // area at x 100 with width 30 covers columns 66 to 85, which is 20 pixels.
    for (int y = static_cast<int>(area.pos.y * sy); y < static_cast<int>((area.pos.y + area.size.y) * sy);
         ++y)
        for (int x = static_cast<int>(area.pos.x * sx); x < static_cast<int>((area.pos.x + area.size.x) * sx);
             ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            // One channel more than 24 away is enough to count a pixel. Against #282828, which is
            // 40 in each channel, a grey of 64 still passes for background and 65 does not, so
            // slight shading is not taken for drawn content.
            if (std::abs(p.r - c.r) > 24 || std::abs(p.g - c.g) > 24 || std::abs(p.b - c.b) > 24) ++n;
        }
    return n;
}

// The rectangle is read from the live scene at the time of the call, so a check follows the layout
// instead of fixed numbers. A node that is not a Control gives a default Rect, not a failure here.
orv::Rect rect_of(orv::Node* scene, const std::string& path) {
    auto* c = dynamic_cast<orv::Control*>(scene->get_node(path));
    return c ? c->global_rect() : orv::Rect();
}

// One menu session runs through all the stages, and each starts from the state the last one left.
// Every stage changes the interface, steps the engine so the change is drawn, captures a picture,
// then counts the pixels that differ from the panel's background colour.
TEST(FleetCardScreenshot, CardAndOfferLetter) {
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str());
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    orv::TranslationServer::get().set_locale("en");
    gm->data["company_ID"] = 3;
    gm->data["pilot"] = "2/2/14/0/3/4/male";
    orvanta::Fleet fleet(gm->data);
    for (int id : {8, 1}) {
        orvanta::FleetSlot s;
        s.id = id;
        s.condition = {orv::Value(91.2), orv::Value(90.4), orv::Value(88.9)};
        s.crew = {orv::Value("5/2/9/1/3/2/57/57/57/female"), orv::Value("2/1/30/0/4/5/40/40/40/"),
                  orv::Value("1/3/12/2/7/9/71/71/71/"), orv::Value("5/3/4/0/2/0/63/63/63/")};
        s.prefix = id == 8 ? "OV-301" : "OV-302";
        fleet.add(s);
    }
    gm->save_game();
    ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/MainMenu"));
    orv::Node* scene = tree.current_scene();
    auto* menu = dynamic_cast<orvanta::Scn_Menu*>(scene);
    ASSERT_NE(menu, nullptr);
    engine->step(2);
    menu->run_command("4");
    const std::string card_path = orvanta::Scn_Menu::kPlaneCard;
    auto* card = dynamic_cast<orvanta::C2*>(scene->get_node(card_path));
    ASSERT_NE(card, nullptr);
    // The list is hidden so that it cannot appear in the card's picture.
    if (auto* list = dynamic_cast<orv::CanvasItem*>(scene->get_node(orvanta::Scn_Menu::kFleetList)))
        list->hide();
    card->show();
    card->show_slot(3);
    engine->step(30);
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "card-screens";
    fs::create_directories(out);
    const orv::Image shot = engine->capture();
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(shot.save_png((out / "fleet_card.png").string()));
    const std::string c = card_path + "/";
    // An area left as bare background would count close to zero, so the minimum shows that
    // something was drawn there, not that it is the right image.
    EXPECT_GT(pixels_unlike(shot, "#282828", rect_of(scene, c + "Main/1/col3")), 2000u)
        << "the plane's thumbnail";
    EXPECT_GT(pixels_unlike(shot, "#3d4139", rect_of(scene, c + "planeName3/pilot")), 1500u) << "the pilot";
    EXPECT_GT(pixels_unlike(shot, "#282828", rect_of(scene, c + "Rankings/6/TotalCost")), 40u)
        << "the crew cost";

    // The hiring panel takes the whole card.
    if (auto* post = dynamic_cast<orv::Button*>(scene->get_node(c + "planeName3/Copilot"))) post->click();
    engine->step(20);
    const orv::Image hire = engine->capture();
    EXPECT_TRUE(hire.save_png((out / "crew_hire.png").string()));
    EXPECT_GT(pixels_unlike(hire, "#3d4139", rect_of(scene, c + "Main/Hire/PanelHire/pic")), 1500u)
        << "the candidate's portrait";
    // The hiring panel is closed before the sale question is raised, so the two stages do not
    // overlap.
    if (auto* cancel = dynamic_cast<orv::Button*>(scene->get_node(c + "Main/Hire/PanelHire/cancel")))
        cancel->click();
    engine->step(2);

    // The sale question with its confirm button beside the panel's own.
    card->_on_List_Btn_pressed();
    engine->step(240);
    const orv::Image question = engine->capture();
    EXPECT_TRUE(question.save_png((out / "sale_question.png").string()));
    const orv::Rect cancel = rect_of(scene, "MSSGPanel/btn_cancel");
    const orv::Rect confirm = rect_of(scene, "MSSGPanel/btn_confirm");
    // Touching edges are accepted: a cancel button at x 700 with width 200 needs the confirm
    // button to start at 900 or later.
    EXPECT_LE(cancel.pos.x + cancel.size.x, confirm.pos.x) << "the two buttons lie side by side";
    // The question is cancelled, not confirmed; the listing for the next stage is written straight
    // into the game data.
    if (auto* cancel_button = dynamic_cast<orv::Button*>(scene->get_node("MSSGPanel/btn_cancel")))
        cancel_button->click();
    engine->step(2);

    // Listed, the plane draws a buyer's letter.
    gm->data["for_sale"] = orv::Value::parse("[3]");
    auto* offers = dynamic_cast<orvanta::OfferPanel*>(scene->get_node("Offers/OfferPanel"));
    ASSERT_NE(offers, nullptr);
    offers->tpoint = 0.1;
    engine->step(60 * 12);  // the letter types itself out
    // Checked before the capture, so a missing offer stops the test here instead of showing up as
    // low pixel counts below.
    ASSERT_TRUE(offers->current_offer().has_value());
    const orv::Image letter = engine->capture();
    EXPECT_TRUE(letter.save_png((out / "offer_letter.png").string()));
    EXPECT_GT(pixels_unlike(letter, "#3d4139", rect_of(scene, "Offers/OfferPanel/OfferPanel/Buyer")), 1500u)
        << "the buyer's portrait";
    EXPECT_GT(pixels_unlike(letter, "#282828", rect_of(scene, "Offers/OfferPanel/OfferPanel/Text")), 400u)
        << "the typed letter";
}

}  // namespace
