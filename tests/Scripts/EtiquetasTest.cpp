// SPDX-License-Identifier: MIT
// The names over the cars in a race, as the engine lays them out for the window: never larger
// than the HUD's own labels nor too small to read, never over a widget nor over one another,
// faded out as a rival nears the camera or falls behind the player, a long name shortened on
// its plate only, and the player's own name under its car.
#include "tests/support/game_fixture.h"
#include "tests/support/layout_check.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/tags.h"
#include "engine/ui.h"

namespace prueba {
namespace {

const engine::Vec2 kVentanas[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};

class Etiquetas : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Launch();
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
            "press @Canvas/MenuPrincipal/Jugar\npress GMComprarAuto\npress GMIniciarJuego\nframes 2\nseconds 9");
        ASSERT_EQ(E().sceneName(), "Juego");
        E().ForEachObject([&](engine::Object* o) {
            if (o->activeInHierarchy() && o->CompareTag("Rival")) rivals_.push_back(o);
            return false;
        });
        ASSERT_EQ(rivals_.size(), 4u);
        player_ = E().Find("Player");
        ASSERT_NE(player_, nullptr);
    }
    engine::Label3D& NameOf(engine::Object* car) {
        for (engine::Object* c : car->children())
            if (auto* l = c->GetComponent<engine::Label3D>()) return *l;
        ADD_FAILURE() << car->name() << " has no name";
        static engine::Label3D none;
        return none;
    }
    // A rival `ahead` metres in front of the player (behind it when negative), `lanes` lanes
    // to its side.
    void Put(engine::Object* rival, float ahead, float lanes) {
        const engine::Vec3 at = player_->position();
        rival->SetPosition({at.x + lanes * 2.2f, rival->position().y, at.z + ahead});
    }
    const engine::TagPlace* Find(const std::vector<engine::TagPlace>& tags, const engine::Label3D& label) {
        auto it = std::find_if(tags.begin(), tags.end(), [&](const engine::TagPlace& t) { return t.label == &label; });
        return it == tags.end() ? nullptr : &*it;
    }
    // The HUD's body label, the coins, drawn at this window: the largest a name may be.
    float BodyLabel(engine::Vec2 window) {
        engine::Object* coins = E().Find("Canvas/PanelHUD/BarraHUD/Monedero/MonedasText");
        EXPECT_NE(coins, nullptr);
        if (!coins) return 0;
        const engine::Canvas* canvas = E().ui().Canvases().front();
        return coins->GetComponent<engine::Label>()->fontSize * canvas->ScaleFor(window);
    }
    std::vector<engine::Object*> rivals_;
    engine::Object* player_ = nullptr;
};

// A rival just ahead beside the player (huge, were it not held), two side by side further up
// (their plates would pile), one far up the road with a long online name.
TEST_F(Etiquetas, ANameKeepsItsClampAndItsRoomAtEveryWindowSize) {
    Put(rivals_[0], 3.5f, 1);
    Put(rivals_[1], 14, -1);
    Put(rivals_[2], 14, 0);
    Put(rivals_[3], 40, 1);
    NameOf(rivals_[3]).text = "PríncipeDeLaGuerra";
    for (const float scale : {1.0f, 0.8f, 1.5f})
        for (const engine::Vec2 window : kVentanas) {
            E().ui().playerScale = scale;
            const std::string at = std::to_string(static_cast<int>(window.x)) + "x" +
                std::to_string(static_cast<int>(window.y)) + " at " + std::to_string(scale);
            const std::vector<engine::TagPlace> tags = engine::TagsInView(E(), window);
            const float largest = BodyLabel(window);
            EXPECT_GE(tags.size(), 4u) << "the player's and the rivals' up the road show, at " << at;
            for (const engine::TagPlace& t : tags) {
                EXPECT_LE(t.pixels, largest + 0.01f) << t.shown << " at " << at;
                EXPECT_GE(t.pixels, std::min(12.0f, largest)) << t.shown << " at " << at;
                // Smaller than the rivals', unless the HUD itself is as small as can be read.
                if (t.label->own && largest > 12) {
                    EXPECT_LT(t.pixels, largest) << "the player's own name reads smaller, at " << at;
                }
            }
            std::string faults;
            for (const std::string& f : LayoutFaults(E(), window)) faults += "\n  " + f;
            E().ui().playerScale = 1;
            EXPECT_TRUE(faults.empty()) << at << ":" << faults;

            const engine::TagPlace* far = Find(tags, NameOf(rivals_[3]));
            ASSERT_NE(far, nullptr) << at;
            EXPECT_EQ(far->shown.substr(far->shown.size() - 3), "…") << far->shown;
            EXPECT_LE(engine::TagTextWidth(far->shown, far->pixels), engine::kTagWidest * far->pixels);
        }
    EXPECT_EQ(NameOf(rivals_[3]).text, "PríncipeDeLaGuerra") << "the full name stays in the data";

    // The state dump shows the names as the window does.
    const std::vector<engine::TagPlace> tags = engine::TagsInView(E(), E().ui().screen());
    const nlohmann::json dumped = Dump()["tags"];
    ASSERT_EQ(dumped.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(dumped[i]["text"], tags[i].label->text);
        EXPECT_EQ(dumped[i]["shown"], tags[i].shown);
        EXPECT_EQ(dumped[i]["own"], tags[i].label->own);
        EXPECT_NEAR(dumped[i]["box"][1].get<float>(), tags[i].box.y, 0.01f);
        EXPECT_NEAR(dumped[i]["pixels"].get<float>(), tags[i].pixels, 0.01f);
    }
}

TEST_F(Etiquetas, ARivalsNameFadesNearTheCameraAndBehindThePlayer) {
    const engine::Camera* camera = engine::Camera::Main(E());
    ASSERT_NE(camera, nullptr);
    const float cameraAhead = camera->object().position().z - player_->position().z;
    struct Case {
        float ahead;  // metres in front of the player
        float lanes;
        float least, most;  // of its alpha; 0 and 0: not shown
    } cases[] = {
        {20, 1, 1, 1},                  // well up the road: whole
        {1.5f, 2, 0.05f, 0.95f},        // level with the player, near the camera: fading
        {cameraAhead + 2.5f, 2, 0, 0},  // a couple of metres from the camera: gone
        {-3.5f, 2, 0, 0},               // fallen behind the player: gone
    };
    for (const Case& c : cases) {
        Put(rivals_[0], c.ahead, c.lanes);
        for (std::size_t i = 1; i < rivals_.size(); ++i) Put(rivals_[i], 60 + 10.0f * static_cast<float>(i), -2);
        const std::vector<engine::TagPlace> tags = engine::TagsInView(E(), {1280, 720});
        const engine::TagPlace* t = Find(tags, NameOf(rivals_[0]));
        if (c.most == 0) {
            EXPECT_EQ(t, nullptr) << "at " << c.ahead << " m its name is gone";
            continue;
        }
        ASSERT_NE(t, nullptr) << "at " << c.ahead << " m";
        EXPECT_GE(t->alpha, c.least) << c.ahead;
        EXPECT_LE(t->alpha, c.most) << c.ahead;
    }
}

// The painter keeps one layout from frame to frame; whatever it held before (more names, a
// longer one, another window), each frame's names are the ones a fresh layout gives.
TEST_F(Etiquetas, ALayoutKeptFromFrameToFrameLaysOutAsAFreshOne) {
    engine::TagLayout kept;
    const struct {
        float ahead;  // the first rival's metres in front of the player; it hides at -3.5
        const char* name;
        engine::Vec2 window;
    } frames[] = {
        {14, "PríncipeDeLaGuerra", {1280, 720}}, {-3.5f, "Ana", {1280, 720}}, {20, "Bo", {720, 1280}},
        {14, "PríncipeDeLaGuerra", {800, 600}},  {3.5f, "Ana", {2560, 1080}}, {-3.5f, "Bo", {1920, 1080}},
        {20, "El Rayo de Quilmes", {1280, 720}}, {14, "Ana", {1280, 720}},
    };
    for (const auto& f : frames) {
        Put(rivals_[0], f.ahead, 1);
        for (std::size_t i = 1; i < rivals_.size(); ++i) Put(rivals_[i], 10 + 6.0f * static_cast<float>(i), -1);
        NameOf(rivals_[0]).text = f.name;
        Run("frames 1");
        const std::vector<engine::TagPlace> fresh = engine::TagsInView(E(), f.window);
        const std::span<const engine::TagPlace> again = engine::TagsInView(E(), f.window, kept);
        const std::string at = std::string(f.name) + " at " + std::to_string(f.ahead) + " m";
        ASSERT_EQ(again.size(), fresh.size()) << at;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(again[i].label, fresh[i].label) << at;
            EXPECT_EQ(again[i].shown, fresh[i].shown) << at;
            EXPECT_EQ(again[i].box.x, fresh[i].box.x) << at;
            EXPECT_EQ(again[i].box.y, fresh[i].box.y) << at;
            EXPECT_EQ(again[i].box.w, fresh[i].box.w) << at;
            EXPECT_EQ(again[i].pixels, fresh[i].pixels) << at;
            EXPECT_EQ(again[i].alpha, fresh[i].alpha) << at;
        }
    }
}

}  // namespace
}  // namespace prueba
