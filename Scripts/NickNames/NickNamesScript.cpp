// SPDX-License-Identifier: MIT
#include "Scripts/NickNames/NickNamesScript.h"

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Faltante.h"
#include "Scripts/GameManager.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/log.h"
#include "engine/random.h"

// Hands out nicknames from two lists, the large pool filled here and four fixed bot names. For the
// player it works in steps called from outside: AsignarNombresAleatorios writes proposals into the
// canvas captions, SeleccionarNombrePlayer copies one caption into the final label, and
// GuardarNombreSeleccionado passes that label's text to the GameManager. The pick is kept nowhere
// else, so the order matters. For the rivals, OnStart chooses a list and NombrarRivales writes it
// to the labels and the cars. ActivarNombreRivalImagenCuadro separately reveals one rival frame
// per call, counted by Contador.
NickNamesScript::NickNamesScript()
    : nombres{
        "ElMasPro", "PepeMaquinon", "AngelVolador", "RuedasCalientes", "GamerExperto",
        "LunaEstelar", "MáquinaDeJuegos", "FuegoRápido", "TurboMan", "CyborgLegendario",
        "SombraVeloz", "CapitánBatalla", "RayoLuminoso", "JuegoMaestro", "DragónFeroz",
        "EstrellaBrillante", "LanzaFuego", "ElElegido", "PoderÍgneo", "CampeónSupremo",
        "EspadaAfilada", "MaestroDelCaos", "DestinoHeroico", "LeyendaOscura", "HalcónDorado",
        "GuerreroIndomable", "TormentaÉpica", "FénixImbatible", "ElIntrépido", "MagoMisterioso",
        "CampeónDeArenas", "EscorpiónLetal", "DestructorDeMundos", "CentinelaÁgil", "EsenciaCósmica",
        "VortexRelámpago", "SabioSupernova", "ElAventurero", "MarteBravo", "ElAudaz",
        "TruenoCelestial", "JineteDeLasSombras", "OráculoMágico", "TitánEnLlamas", "SirKillsALot",
        "DragoonDelDestino", "TorbellinoFeroz", "CazadorCósmico", "ElSerpentino", "ForjadorDeLeyendas",
        "EspadachínÉpico", "NébulaEterna", "SableEstelar", "MísticoGuerreo", "LaVozDelRayo",
        "SinPiedad", "DestructorDeDragones", "ElImparable", "EnigmaDivino", "HadaMágica",
        "CruzadoCósmico", "EstirpeÉpica", "InvictusMáximo", "DevoradorDeAlmas", "CapitánUniverso",
        "CentellaRápida", "PríncipeDeLaGuerra", "PumaDeLaNoche", "CreadorDeDestinos", "DracónidoFurioso",
        "SeñorDelCaos", "AlquimistaMisterioso", "ElMajestuoso", "VientoVeloz", "MariscalDeBatalla",
        "NémesisCósmica", "ElInmortal", "BrujoSupremo", "ElGuardián", "TitánDelTiempo",
        "PoderosoTifón", "ElRadiante", "JuezDivino", "AmoDeLasSombras", "DestructorSupernova",
        "SamuraiEstelar", "ElSagrado", "EspírituErrante", "CaminanteDelCielo", "OdiseaCósmica",
        "MaestroDelRayo", "ÁngelDeLaGuerra", "LoboNocturno", "CazadorDeEstrellas", "ProfetaDelCaos",
        "ElInvencible", "EspírituDeFuego", "ConquistadorCósmico", "ReyDeLaOscuridad", "ElLegendario",
        "CaballeroDeLaOscuridad", "DestructorDeGalaxias", "ElInvicto", "MaestroDelEclipse", "PortadorDePesares",
        "ElErranteEspacial", "FuegoInfernal", "ElSabioDeLasEstrellas", "JineteDelApocalipsis", "HeraldoCósmico",
        "ElAprendiz", "GuardiánDeLasGalaxias", "CazadorDeSombras", "NébulaEterna", "TitánDelCaos",
        "CampeónDeLaInmortalidad", "ElNómada", "SeñorDeLosSecretos", "CenturiónInfernal", "InvocadorDeTormentas",
        "ElDestruidor", "MagoDeLaNoche", "ElCazadorDeFortunas", "ElResplandeciente", "Escarlata",
        "ConquistadorDeMundos", "ElVidente", "PortadorDeMisterios", "ElInmortalDelCaos", "HeraldoDeLaAniquilación",
        "CentinelaSupremo", "DestructorDeMundosPerdidos", "ElVoyager", "ElCaminanteCósmico", "CazadorDeSeresEternos",
        "EspadachínDeLasSombras", "ProfetaEstelar", "TitánDeLosUniversos", "ElIncansable", "CazadorDeRecompensas",
        "ElEcoCósmico", "DestructorDeIlusiones", "ElAdivinoErrante", "ÁngelDeLasDimensiones", "NaveganteDeLaOscuridad",
        "ElGuardiánDeLosSecretos", "ReyDeLaInmortalidad", "ElDemonioDeLaNebulosa", "PortadorDeVerdades", "ElTornado",
        "CazadorDeSueñosPerdidos", "ElElegidoDeLasEstrellas", "ElErranteEterno", "DestructorDeRealidadesParalelas", "ElSombra",
        "PortadorDeLaEternidad", "ElExploradorDeHorizontes", "LuminiscenciaEstelar", "MaestroDeLasDimensiones", "InvictusDelCielo",
        "CazadorDeUniversos", "ElNomadEStelar", "DevoradorDeMundosOníricos", "ElGuardiánDeLasMaravillas", "JineteDeLaInfinitud",
        "HeraldoDeLaAurora", "ElDespiadado", "ConquistadorDeHorizontes", "ElVisionarioDelCaos", "ElGuardiánDeLasMaravillas",
        "InvictusDeLaExploración", "CazadorDeRealidadesOcultas", "ElNómadaDelEspacio", "DevoradorDeSueñosLuminosos", "ElCustodioDeLosSecretos",
        "JineteDeLaEternidad", "HeraldoDeLasEstrellas", "ElInfalibleInmortal", "SeñorDeLasConquistas", "ElEternoViajero",
        "DestructorDeUniversosAlternos", "ElSombreador", "PortadorDeLaInfinidad", "ElExploradorDeMundos", "LuminiscenciaCósmica",
        "MaestroDeLasRealidades", "InvictusDeLasDimensiones", "ElSombraCósmico", "ElDescubridor", "PortadorDeLasMaravillas",
        "ElGuardiánDelTiempo", "JineteDeLasProfecías", "CazadorDeVidasEternas", "ElErranteDeLosSecretos", "DestructorDeCosmos",
        "ElIndomable", "ElArchimago", "ElDestructorDeSueños", "SeñorDeLosDesconocidos", "ElCaminanteDelMultiverso",
      },
      NombreBots{"Bot 1", "Bot 2", "Bot 3", "Bot 4"} {}

void NickNamesScript::Describe(engine::TypeBuilder<NickNamesScript>& t) {
    t.slot(&Juego::nickNamesScript);
    t.method("AsignarNombresAleatorios", &NickNamesScript::AsignarNombresAleatorios);
    t.method("SeleccionarNombrePlayer", &NickNamesScript::SeleccionarNombrePlayer);
    t.method("GuardarNombreSeleccionado", &NickNamesScript::GuardarNombreSeleccionado);
    t.method("SeleccionarNombreRivales", &NickNamesScript::SeleccionarNombreRivales);
    t.method("SeleccionarNombreRivalesBots", &NickNamesScript::SeleccionarNombreRivalesBots);
    t.method("ActivarNombreRivalImagenCuadro", &NickNamesScript::ActivarNombreRivalImagenCuadro);
}

void NickNamesScript::OnCreate() {
    De(engine()).nickNamesScript = this;
}

// Only a race names its rivals here. In the menu, or with no GameManager registered, nothing
// happens, and the player's proposals wait for an outside call to AsignarNombresAleatorios.
void NickNamesScript::OnStart() {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    if (!gm || gm->EsElMenu) return;
    if (gm->EsOnlineVisible) {
        SeleccionarNombreRivales();
    } else {
        SeleccionarNombreRivalesBots();
    }
}

void NickNamesScript::AsignarNombresAleatorios() {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    auto& captions = canvas->TextosParaNombres;
    // Each caption uses up one candidate, so the pool must hold at least as many entries as there
    // are captions. Checked before anything is written: a short pool leaves every caption as it
    // was instead of filling some and then drawing from an empty list.
    if (nombres.size() < captions.size()) {
        engine().log().Error("The nickname pool has not enough names for all the proposal labels");
        return;
    }
    // No pool position is offered twice in one set.
    std::vector<std::size_t> candidatos(nombres.size());
    for (std::size_t i = 0; i < candidatos.size(); ++i) candidatos[i] = i;
    for (auto& caption : captions) {
        // Draws a place among the remaining candidates, not a pool position. With candidates 0, 1,
        // 2, 3, a draw of 1 takes entry 1 and leaves 0, 2, 3; a second draw of 1 then takes entry
        // 2. The range must shrink with the list, or the index could run past its end.
        const auto r =
            static_cast<std::size_t>(engine().random().Range(0, static_cast<std::int32_t>(candidatos.size())));
        PonerTexto(engine(), caption, nombres[candidatos[r]]);
        candidatos.erase(candidatos.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

void NickNamesScript::SeleccionarNombrePlayer(std::int32_t Numero) {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    // The range is tested before the caption is looked up, and the short circuit keeps a bad
    // number from indexing the vector. With 3 captions, 0 to 2 are accepted, while -1 and 3 are
    // reported and the earlier pick stays.
    if (Numero < 0 || static_cast<std::size_t>(Numero) >= canvas->TextosParaNombres.size() ||
        !canvas->TextosParaNombres[static_cast<std::size_t>(Numero)]) {
        Avisar(*this, "there is no proposal number " + std::to_string(Numero));
        return;
    }
    // The name is read back from the caption rather than from the pool, because the pool position
    // behind each caption is not kept. The captions must therefore be filled first; otherwise
    // whatever text they hold becomes the pick.
    PonerTexto(engine(), canvas->NombreSelecciobadoFinalPlayer,
               canvas->TextosParaNombres[static_cast<std::size_t>(Numero)]->text);
}

// Passes on whatever the final label shows at this moment, without checking that a proposal was
// picked or that the text is not empty.
void NickNamesScript::GuardarNombreSeleccionado() {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    if (!canvas || !gm) return;
    if (!canvas->NombreSelecciobadoFinalPlayer) {
        AvisarFalta(engine(), &canvas->NombreSelecciobadoFinalPlayer);
        return;
    }
    gm->GuardarnombreSeleccionado(canvas->NombreSelecciobadoFinalPlayer->text);
}

// ---- the rivals ----------------------------------------------------------------------

// Each online race shuffles its own fresh pool: the rivals carry distinct entries, though
// the pool's doubled names may still give two of them the same text.
void NickNamesScript::SeleccionarNombreRivales() {
    // Reorders nombres itself, not a copy, so pool() shows the new order from here on.
    // AsignarNombresAleatorios does not depend on that order, since it draws its positions at
    // random.
    ShuffleArray(nombres);
    NombrarRivales(nombres.data(), nombres.size());
}

// The bots' list is not shuffled: label 0 gets "Bot 1", label 1 gets "Bot 2" and so on, the same
// in each race.
void NickNamesScript::SeleccionarNombreRivalesBots() {
    NombrarRivales(NombreBots.data(), NombreBots.size());
}

// Entry a of the list names label a and rival a. A list with more labels than rivals
// stops at the last rival, and a rival missing from the road is left out: a label
// without a car stays empty.
void NickNamesScript::NombrarRivales(const std::string* lista, std::size_t cuantos) {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    GUARDIA(!canvas, *this, "there is no CanvasScript in this scene to list the rivals");
    RivalesManager* campo = RivalesManager::De(engine()).rivalesManager.get();
    // With no RivalesManager the count is 0, so the loop below returns at its first label before
    // campo is dereferenced. Keep that check ahead of the Conductor call.
    const std::size_t rivales = campo ? campo->instanciasRivales.size() : 0;
    // Shown before any name is assigned, so the panel is visible even when the loop stops early.
    Mostrar(engine(), canvas->PanelNombreRivales, true);
    for (std::size_t a = 0; a < canvas->NombreRivalText.size(); ++a) {
        // The end of the list is tested before the number of rivals, which decides the message
        // when both run out together. With the 4 bot names, 6 labels and 5 rivals, labels 0 to 3
        // are named and a = 4 logs the error; with only 3 rivals the loop stops at a = 3 with the
        // warning instead.
        if (a >= cuantos) {
            engine().log().Error("Se han agotado los nombres aleatorios.");
            return;
        }
        if (a >= rivales) {
            Advertir(*this,
                     std::to_string(canvas->NombreRivalText.size()) + " rival name labels, but " +
                         std::to_string(rivales) + " rivals on the road");
            return;
        }
        RivalesScript* rival = campo->Conductor(a, "DefinirNombre");
        // Skipping a rival also skips its name: if rival 1 is missing, rival 2 still gets entry 2.
        // Label, rival and list entry stay on the same index.
        if (!rival) continue;
        PonerTexto(engine(), canvas->NombreRivalText[a], lista[a]);
        rival->DefinirNombre(lista[a]);
    }
}

// Contador is the index of the next frame and moves on only after one has been shown. With 3
// frames, the first three calls show 0, 1 and 2; a fourth warns and leaves Contador at 3. Nothing
// in the class sets it back, so a new count needs a new component.
void NickNamesScript::ActivarNombreRivalImagenCuadro() {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    const auto frame = static_cast<std::size_t>(Contador);
    if (frame >= canvas->NombreRivalImagenCuadro.size()) {
        Advertir(*this, "no rival frame number " + std::to_string(frame) + " to show");
        return;
    }
    Mostrar(engine(), canvas->NombreRivalImagenCuadro[frame], true);
    Contador += 1;
}

// Fisher-Yates from the end.
void NickNamesScript::ShuffleArray(std::vector<std::string>& array) {
    // The test compares i and then lowers it, so the body sees size - 1 down to 1. For 3 names it
    // runs with i = 2 and i = 1; position 0 needs no turn of its own. An empty or single-entry
    // vector fails the first test and stays as it is.
    for (std::size_t i = array.size(); i-- > 1;) {
        // The + 1 lets j equal i, so an entry may stay where it is. Without it each entry would be
        // forced to move and some orders could never come up.
        const auto j = static_cast<std::size_t>(engine().random().Range(0, static_cast<std::int32_t>(i) + 1));
        std::swap(array[i], array[j]);
    }
}
