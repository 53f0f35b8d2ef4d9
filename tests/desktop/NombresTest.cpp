// SPDX-License-Identifier: MIT
// The 3D picture as the race shows it: the lanes stay in view in an upright window, the
// player's name hangs just under its car, clear of the road ahead, and the engine's measure of
// a name holds the letters the window draws.
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/glm.hpp>

#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "engine/render.h"
#include "engine/tags.h"
#include "engine/ui.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/shapes.h"
#include "platform/desktop/widgets.h"

namespace prueba {
namespace {

using platform::desktop::PictureFov;
using platform::desktop::View;
using platform::desktop::ViewFrom;

float HorizontalFov(float vertical, float aspect) {
    return glm::degrees(2 * std::atan(std::tan(glm::radians(vertical) / 2) * aspect));
}

TEST(Picture, ANarrowWindowKeepsTheWidthOfASixteenByNineOne) {
    const float sixteenByNine = HorizontalFov(60, 16.0f / 9.0f);
    struct Case {
        float aspect;
        bool keepsHeight;  // the camera's field of view is the picture's height
    } cases[] = {{21.0f / 9.0f, true}, {16.0f / 9.0f, true},  {4.0f / 3.0f, false},
                 {1.0f, false},        {9.0f / 16.0f, false}, {9.0f / 21.0f, false}};
    for (const Case& c : cases) {
        const float fov = PictureFov(60, c.aspect);
        if (c.keepsHeight) {
            EXPECT_FLOAT_EQ(fov, 60) << c.aspect;
        } else {
            EXPECT_GT(fov, 60) << c.aspect;
            EXPECT_NEAR(HorizontalFov(fov, c.aspect), sixteenByNine, 0.01) << c.aspect;
        }
    }
}

class Nombres : public GameTest {
protected:
    void ToTheRace() {
        Launch();
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
            "press @Canvas/MenuPrincipal/Jugar\npress GMComprarAuto\npress GMIniciarJuego\nframes 2");
        ASSERT_EQ(E().sceneName(), "Juego");
    }
};

TEST_F(Nombres, ThePlayersNameHangsJustUnderItsCarInEveryWindow) {
    ToTheRace();
    engine::Object* nombre = E().Find("Player/Nombre");
    ASSERT_NE(nombre, nullptr);
    auto* label = nombre->GetComponent<engine::Label3D>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text.empty());
    engine::Object* body = PlayerController::De(E()).playerController->AutoInstanciado.get();
    ASSERT_NE(body, nullptr);
    auto* mesh = body->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);

    const glm::ivec2 windows[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};
    for (const glm::ivec2 w : windows) {
        const View view = ViewFrom(engine::Camera::Main(E()), w.x, w.y);
        // The car as the window draws it: the box its body fills.
        float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local{mesh->size.x * ((corner & 1) ? 0.5f : -0.5f),
                                     mesh->size.y * ((corner & 2) ? 0.5f : -0.5f),
                                     mesh->size.z * ((corner & 4) ? 0.5f : -0.5f)};
            const engine::Vec3 p = body->WorldMatrix().TransformPoint(local);
            glm::vec2 pixel;
            float ppu = 0;
            ASSERT_TRUE(view.Project({p.x, p.y, p.z}, pixel, ppu));
            top = std::min(top, pixel.y);
            bottom = std::max(bottom, pixel.y);
            left = std::min(left, pixel.x);
            right = std::max(right, pixel.x);
        }
        const float height = bottom - top;
        const auto tags = engine::TagsInView(E(), {static_cast<float>(w.x), static_cast<float>(w.y)});
        const auto own = std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.label == label; });
        ASSERT_NE(own, tags.end()) << w.x << "x" << w.y;
        const float middle = own->box.x + own->box.w / 2;
        EXPECT_GE(own->box.y, bottom - 0.2f * height) << "the name hangs under the car, at " << w.x << "x" << w.y;
        EXPECT_LE(own->box.y, bottom + 0.25f * height) << "and just under it, at " << w.x << "x" << w.y;
        EXPECT_GT(middle, left);
        EXPECT_LT(middle, right);
        EXPECT_LT(own->box.h, 0.5f * height) << "its plate is smaller than the car";
        EXPECT_GE(left, 0) << "the car is whole in the picture at " << w.x << "x" << w.y;
        EXPECT_LE(right, static_cast<float>(w.x));
    }
}

// The engine lays a name out by its own measure of the bold face: the window's letters are
// never wider than that, nor much narrower, so a plate neither clips nor swims round its name.
TEST(Picture, TheEnginesMeasureOfANameHoldsTheDrawnLetters) {
    ImGuiContext* context = ImGui::CreateContext();
    platform::desktop::Fonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    const char* names[] = {"Bot 1",     "Lía",       "PríncipeDeLaGuerra", "Ñandú Veloz",
                           "WWW MMM",   "iiii llll", "Rey del asfalto",    "PríncipeDe\u2026",
                           "0123456789"};
    for (const float pixels : {12.0f, 20.0f, 30.0f})
        for (const char* name : names) {
            const float size = pixels * platform::desktop::kFontScale;
            const float drawn = fonts.Pick(true, size)->CalcTextSizeA(size, FLT_MAX, 0, name).x;
            const float measured = engine::TagTextWidth(name, pixels);
            EXPECT_GE(measured, drawn) << name << " at " << pixels;
            EXPECT_LE(measured, drawn * 1.15f) << name << " at " << pixels;
        }
    ImGui::DestroyContext(context);
}

// The grass beside the road starts where the kerb ends, level with the kerb's sides, so
// that no strip of grass is drawn under the kerb and no crack opens between them.
TEST_F(Nombres, TheGrassMeetsTheKerbsOuterEdge) {
    ToTheRace();
    engine::Object* carretera = E().Find("Carretera");
    ASSERT_NE(carretera, nullptr);
    const engine::MeshRenderer* asfalto = carretera->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(asfalto, nullptr);
    const platform::desktop::Shape road = platform::desktop::BuildRoad(asfalto->size);
    float kerb = 0, bottom = 1e9f, top = -1e9f;
    for (const auto& v : road.mesh.vertices) {
        kerb = std::max(kerb, std::abs(v.position[0]) * asfalto->size.x);
        bottom = std::min(bottom, v.position[1] * asfalto->size.y);
        top = std::max(top, v.position[1] * asfalto->size.y);
    }
    const engine::Vec3 middle = carretera->position();
    for (const char* name : {"PastoIzquierdo", "PastoDerecho"}) {
        SCOPED_TRACE(name);
        engine::Object* pasto = E().Find(name);
        ASSERT_NE(pasto, nullptr);
        const engine::MeshRenderer* mesh = pasto->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        const float inner = std::abs(pasto->position().x - middle.x) - mesh->size.x / 2;
        EXPECT_NEAR(inner, kerb, 1e-3f);
        const float grass = pasto->position().y + mesh->size.y / 2 - middle.y;
        EXPECT_GT(grass, bottom);
        EXPECT_LT(grass, top);
    }
}

// The picture is drawn with the field of view the game sets: the crash's zoom brings a
// point up the road further out from the middle, the nitro's wide view brings it closer.
TEST_F(Nombres, ThePictureZoomsWithTheRacesFieldOfView) {
    ToTheRace();
    Run("seconds 3");  // the camera has settled behind the car, still on the grid
    const engine::Vec3 adelante = E().Find("Player")->position() + engine::Vec3{2, 0, 20};
    auto desdeElMedio = [&] {
        const View view = ViewFrom(engine::Camera::Main(E()), 1280, 720);
        glm::vec2 pixel;
        float ppu = 0;
        EXPECT_TRUE(view.Project({adelante.x, adelante.y, adelante.z}, pixel, ppu));
        return glm::length(pixel - glm::vec2(640, 360));
    };
    const float normal = desdeElMedio();
    Run("call RivalesManager PlayerChocoNitroRivales\nframes 5");
    ASSERT_NEAR(engine::Camera::Main(E())->fieldOfView, 45, 0.01f);
    const float choque = desdeElMedio();
    EXPECT_NEAR(choque / normal, std::tan(glm::radians(30.0f)) / std::tan(glm::radians(22.5f)), 0.01f);
    Run("frames 150\ncall RivalesManager ActivarElNitroPlayer\nframes 58");
    ASSERT_GT(engine::Camera::Main(E())->fieldOfView, 62.5f);
    EXPECT_LT(desdeElMedio(), normal);
}

}  // namespace
}  // namespace prueba
