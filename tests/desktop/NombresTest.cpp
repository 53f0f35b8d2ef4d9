// SPDX-License-Identifier: MIT
// The 3D picture as the race shows it: the lanes stay in view in an upright window, and the
// player's name stands just over the roof of the car, smaller the further it is.
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/widgets.h"

namespace prueba {
namespace {

using platform::desktop::NamePlace;
using platform::desktop::PictureFov;
using platform::desktop::PlaceName;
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

TEST_F(Nombres, ThePlayersNameStandsJustOverItsRoofInEveryWindow) {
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
        // The car as the camera sees it: the box its body fills.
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
        NamePlace place;
        ASSERT_TRUE(PlaceName(view, nombre->position(), label->size, place)) << w.x << "x" << w.y;
        EXPECT_LE(place.foot.y, top + 1) << "the name's plate stands over the roof, at " << w.x << "x" << w.y;
        EXPECT_GE(place.foot.y, top - 0.25f * height) << "and just over it, at " << w.x << "x" << w.y;
        EXPECT_GT(place.foot.x, left);
        EXPECT_LT(place.foot.x, right);
        EXPECT_LT(place.pixels, 0.5f * height) << "its letters are smaller than the car";
        EXPECT_GE(left, 0) << "the car is whole in the picture at " << w.x << "x" << w.y;
        EXPECT_LE(right, static_cast<float>(w.x));

        // The same name 20 m further ahead, as a rival's would be, shows smaller.
        engine::Vec3 ahead = nombre->position();
        ahead.z += 20;
        NamePlace far;
        if (PlaceName(view, ahead, label->size, far)) {
            EXPECT_LT(far.pixels, place.pixels * 0.5f);
            EXPECT_LT(far.foot.y, place.foot.y) << "further up the road";
        }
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
