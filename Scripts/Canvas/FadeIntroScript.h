// SPDX-License-Identifier: MIT
#pragma once
// The opening splash, once a run of the game: on a dark ground the studio's card (its logo
// and caption) fades in and out, then the game's card (its logo and the loading caption),
// and at last the ground itself fades away and the splash removes itself.
//
// Each card fades through the animation controller on its own object: "FadeEntra" brings
// it in, "FadeSale" takes it out, at the lengths its clips give. Nine routines start
// together and differ only in their card, their direction and their delay; the delays
// alone set the order on screen.
#include "engine/engine.h"
#include "engine/ui.h"

class FadeIntroScript : public engine::Component {
public:
    // What lasts for the whole game: the splash has been shown in it. Never saved: every
    // start of the game shows it again, and a return to the menu within it shows nothing.
    struct Juego {
        bool IntroVista = false;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

private:
    engine::Ref<engine::Image> _image;  // the ground: the image on the splash's own object

public:
    engine::Ref<engine::Image> ImagenLogo;
    engine::Ref<engine::Label> TextoLogo;
    engine::Ref<engine::Label> TextoCargando;
    engine::Ref<engine::Image> ImagenJuego;

    // The splash's dark ground, fully opaque.
    static constexpr engine::Color kFondo{24.0f / 255.0f, 0, 43.0f / 255.0f, 1};

    static void Describe(engine::TypeBuilder<FadeIntroScript>& t);
    void OnCreate() override;
    void OnStart() override;

    // A tap on the splash or any key of the game: the ground fades away at once, and the
    // cards still on it with it.
    void SaltarIntro();

private:
    engine::Routine TiempoParaAparecerLogo();
    engine::Routine TiempoParaAparecerTexto();
    engine::Routine TiempoParaAparecerTextoCargando();
    engine::Routine TiempoParaAparecerLogoJuego();
    engine::Routine TiempoParaDesapareceFondo();
    engine::Routine TiempoParaDesapareceLogo();
    engine::Routine TiempoParaDesapareceText();
    engine::Routine TiempoParaDesapareceTextCargando();
    engine::Routine TiempoParaDesapareceLogoJuego();

    // A card's fade, `retraso` seconds after the splash starts.
    static engine::Routine Fundir(engine::Ref<engine::Animator> carta, const char* fundido, float retraso);
    // The ground's fade, then the splash's removal.
    engine::Routine DesaparecerFondo(float retraso);

    bool saliendo = false;  // the ground is on its way out
};
