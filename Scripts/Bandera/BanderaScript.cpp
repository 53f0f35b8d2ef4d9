// SPDX-License-Identifier: MIT
#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/Faltante.h"

#include <algorithm>

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/GameManager.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/log.h"

// Moves the finish flag along the road and turns each car's first contact into a finishing place.
// OnTrigger drops repeats and numbers the arrival, then passes the first one to PrimerLlegado and
// the player, at whatever place, to TerminoElPlayer, which closes the player's race and pays the
// prize. Player and rivals share one counter, so the order of contacts alone decides the places.
void BanderaScript::Describe(engine::TypeBuilder<BanderaScript>& t) {
    t.field("speed", &BanderaScript::speed);
    t.field("Ganador", &BanderaScript::Ganador);
    t.field("ContadorDeganadores", &BanderaScript::ContadorDeganadores);
}

void BanderaScript::OnFrame() {
    // Scaled by frame time, so the pace does not depend on the frame rate: at speed 10, a frame of
    // 0.02 seconds moves it 0.2 towards negative z.
    object().Translate({0, 0, -speed * engine().deltaTime()});
}

BanderaScript::Premio BanderaScript::PremioDelLugar(std::int32_t lugar) {
    if (lugar == 1) return {600, 1000};
    if (lugar == 2) return {500, 700};
    // Third place and every later one share this prize, so the seventh earns as much as the third.
    return {400, 500};
}

// Whatever collider reaches the flag is an arrival: only the cars' own colliders are
// set up to meet it.
void BanderaScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& auto_ = other.object();
    // Compared by handle and not by name, so two cars with the same name both count, while one car
    // that touches the flag twice counts once.
    if (std::find(llegados.begin(), llegados.end(), auto_.handle()) != llegados.end()) {
        engine().log().Info("BanderaScript: '" + auto_.name() + "' has already crossed the line");
        return;
    }
    llegados.push_back(auto_.handle());

    // The object's name is the only mark of the player here; under another name the player's car
    // would be treated as a rival.
    const bool esPlayer = auto_.name() == "Player";
    // The count before this arrival tells whether it is the first. From 0, the first car gets
    // place 1; a field that started at 2 would make it third and PrimerLlegado would not run.
    const std::int32_t anterior = ContadorDeganadores;
    ContadorDeganadores += 1;
    const std::int32_t lugar = ContadorDeganadores;
    // Only the first five rivals are told that their race is over, so only they need a driver.
    RivalesScript* rival = nullptr;
    if (!esPlayer && lugar <= 5) {
        rival = auto_.GetComponent<RivalesScript>();
        if (!rival)
            Avisar(*this, "'" + auto_.name() + "' reached the flag with no RivalesScript, so nothing ends its race");
    }
    if (anterior == 0) PrimerLlegado(auto_, rival, esPlayer);
    // Later arrivals are counted but not logged or recorded. Ganador ends up holding the latest of
    // these five names, not the race winner's.
    if (lugar <= 5) {
        Ganador = auto_.name();
        engine().log().Info("El Ganador Numero " + std::to_string(lugar) + " Es: " + Ganador);
        if (RegistroDeCarrera* registro = RegistroActual(engine())) registro->llegadas.push_back({Ganador, lugar});
        if (rival) rival->DesactivarColisionesFinDeCarrera();
    }
    // Outside the limit of five, so a player who comes in sixth still gets the end panel and a
    // prize.
    if (esPlayer) TerminoElPlayer(auto_, lugar);
}

// The winner's name on the end panel; a rival's win also ends the spawning of obstacles
// and boxes, the player's does not. A winner with no name label goes by its object's name.
void BanderaScript::PrimerLlegado(engine::Object& auto_, const RivalesScript* rival, bool esPlayer) {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (esPlayer) {
        if (canvas)
            PonerTexto(engine(), canvas->TextoGanadorDeCarreraText,
                       canvas->ApodoPlayer1Text ? canvas->ApodoPlayer1Text->text : "");
        return;
    }
    // A null rival has already been reported by OnTrigger, so the warning below covers only a
    // driver without a label.
    const engine::Label3D* etiqueta = rival ? rival->NombreENRival.get() : nullptr;
    if (rival && !etiqueta)
        Advertir(*this, "the winner '" + auto_.name() + "' has no name label; it is named by its object");
    if (canvas) PonerTexto(engine(), canvas->TextoGanadorDeCarreraText, etiqueta ? etiqueta->text : auto_.name());
    if (GameManager* gm = GameManager::De(engine()).gameManager.get()) gm->DesactivarTerminoCarrera();
}

// Each partner is looked up and tested separately, so a missing sound manager or canvas does not
// stop the player's routines from ending or the prize from being paid.
void BanderaScript::TerminoElPlayer(engine::Object& player, std::int32_t lugar) {
    if (SoundsManager* sonidos = SoundsManager::De(engine()).soundsManager.get()) sonidos->PlayBandera();
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (canvas) {
        Mostrar(engine(), canvas->PanelFinDeCarrera, true);
        PonerTexto(engine(), canvas->TituloFinDeCarreraText,
                   "Terminaste la carrera en " + std::to_string(lugar) + " Lugar");
        Mostrar(engine(), canvas->PanelControles, false);
    }
    if (PlayerController* jugador = player.GetComponent<PlayerController>()) {
        // Ends the player's running routines before the hurt box is switched off, so none of them
        // can resume later and switch it on again.
        jugador->StopAllRoutines();
        if (engine::Object* golpes = jugador->HurtBox.get()) golpes->SetActive(false);
    } else {
        Avisar(*this, "'Player' has no PlayerController to stop");
    }
    player.SetLayer(0);
    const Premio premio = PremioDelLugar(lugar);
    if (GameManager* gm = GameManager::De(engine()).gameManager.get()) {
        gm->AumentarNivel(premio.experiencia);
        gm->SumarMonedas(premio.monedas);
        // The race record gets the same amounts that were just paid, added to what it already
        // holds. A change to one pair has to be made in the other, or the record and the payment
        // drift apart.
        gm->registro.experiencia += premio.experiencia;
        gm->registro.monedas += premio.monedas;
    } else {
        Avisar(*this, "no GameManager; the reward of place " + std::to_string(lugar) + " was not given");
    }
    if (canvas)
        PonerTexto(engine(), canvas->DescripcionDePuntosMonedasGanadasText,
                   "Ganaste " + std::to_string(premio.experiencia) + " de experiencia y " +
                       std::to_string(premio.monedas) + " de dinero");
}
