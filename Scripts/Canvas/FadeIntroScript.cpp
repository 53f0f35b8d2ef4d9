// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/FadeIntroScript.h"

#include <string>

#include "Scripts/Faltante.h"
#include "engine/log.h"

namespace {

constexpr const char* kEntra = "FadeEntra";
constexpr const char* kSale = "FadeSale";
// The ground takes half a second to fade and the splash goes one step of 0.025 s later.
constexpr float kDuracionSalida = 0.525f;

// The animation controller that fades a card; a card missing from the scene, or without
// one, is a log line and stays as it is.
template <class W>
engine::Ref<engine::Animator> AnimadorDe(engine::Engine& e, const engine::Ref<W>& carta) {
    W* widget = carta.get();
    if (!widget) {
        AvisarFalta(e, &carta);
        return {};
    }
    auto* animador = widget->object().template GetComponent<engine::Animator>();
    if (!animador) e.log().Error("FadeIntroScript: '" + widget->object().name() + "' has no Animator to fade it");
    return animador;
}

}  // namespace

void FadeIntroScript::Describe(engine::TypeBuilder<FadeIntroScript>& t) {
    t.field("ImagenLogo", &FadeIntroScript::ImagenLogo);
    t.field("TextoLogo", &FadeIntroScript::TextoLogo);
    t.field("TextoCargando", &FadeIntroScript::TextoCargando);
    t.field("ImagenJuego", &FadeIntroScript::ImagenJuego);
    t.method("SaltarIntro", &FadeIntroScript::SaltarIntro);
}

void FadeIntroScript::OnCreate() {
    _image = GetComponent<engine::Image>();
}

void FadeIntroScript::OnStart() {
    if (auto* fondo = _image.get()) {
        fondo->color = kFondo;
    } else {
        Avisar(*this, "has no image for its ground");
    }
    if (De(engine()).IntroVista) {
        // Gone at the end of this first frame, before anything of it is drawn.
        engine().Destroy(&object());
        return;
    }
    De(engine()).IntroVista = true;
    StartRoutine(TiempoParaAparecerLogo());
    StartRoutine(TiempoParaAparecerTexto());
    StartRoutine(TiempoParaAparecerTextoCargando());
    StartRoutine(TiempoParaAparecerLogoJuego());
    StartRoutine(TiempoParaDesapareceFondo());
    StartRoutine(TiempoParaDesapareceLogo());
    StartRoutine(TiempoParaDesapareceText());
    StartRoutine(TiempoParaDesapareceTextCargando());
    StartRoutine(TiempoParaDesapareceLogoJuego());
}

void FadeIntroScript::SaltarIntro() {
    if (saliendo) return;
    // The cards still to come never come; those on screen go with the ground.
    StopAllRoutines();
    StartRoutine(DesaparecerFondo(0));
}

// The studio's card, from 0.15 s to 2.7 s.
engine::Routine FadeIntroScript::TiempoParaAparecerLogo() {
    return Fundir(AnimadorDe(engine(), ImagenLogo), kEntra, 0.15f);
}
engine::Routine FadeIntroScript::TiempoParaAparecerTexto() {
    return Fundir(AnimadorDe(engine(), TextoLogo), kEntra, 0.15f);
}
engine::Routine FadeIntroScript::TiempoParaDesapareceLogo() {
    return Fundir(AnimadorDe(engine(), ImagenLogo), kSale, 2.2f);
}
engine::Routine FadeIntroScript::TiempoParaDesapareceText() {
    return Fundir(AnimadorDe(engine(), TextoLogo), kSale, 2.2f);
}

// The game's card, from 3.2 s to 9.5 s.
engine::Routine FadeIntroScript::TiempoParaAparecerTextoCargando() {
    return Fundir(AnimadorDe(engine(), TextoCargando), kEntra, 3.2f);
}
engine::Routine FadeIntroScript::TiempoParaAparecerLogoJuego() {
    return Fundir(AnimadorDe(engine(), ImagenJuego), kEntra, 3.2f);
}
engine::Routine FadeIntroScript::TiempoParaDesapareceTextCargando() {
    return Fundir(AnimadorDe(engine(), TextoCargando), kSale, 9.0f);
}
engine::Routine FadeIntroScript::TiempoParaDesapareceLogoJuego() {
    return Fundir(AnimadorDe(engine(), ImagenJuego), kSale, 9.0f);
}

// The ground, from 9.7 s; the splash is gone at 10.225 s.
engine::Routine FadeIntroScript::TiempoParaDesapareceFondo() {
    return DesaparecerFondo(9.7f);
}

engine::Routine FadeIntroScript::Fundir(engine::Ref<engine::Animator> carta, const char* fundido, float retraso) {
    co_await engine::Wait(retraso);
    if (auto* animador = carta.get()) animador->SetTrigger(fundido);
}

engine::Routine FadeIntroScript::DesaparecerFondo(float retraso) {
    if (retraso > 0) co_await engine::Wait(retraso);
    saliendo = true;
    if (auto* fondo = _image.get()) {
        if (auto* animador = AnimadorDe(engine(), _image).get())
            animador->SetTrigger(kSale);
        else
            fondo->color.a = 0;  // nothing to fade it with: it goes at once
    }
    co_await engine::Wait(kDuracionSalida);
    engine().Destroy(&object());
}
