// SPDX-License-Identifier: MIT
// The rivals of a race: the field that spawns them, their drivers, their names.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "tests/support/game_fixture.h"

#include "Scripts/Obstaculos/SpawnObstaculos.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;

// The tests here run the real race scene frame by frame and check where the rivals start, how they
// are named, and how they dodge, get hit, blink and use abilities. The fixture loads a race, then
// collects the drivers from the manager's spawned instances. Tests place trigger pieces at a
// driver's position and read its lane, position and active parts some frames later. Times are
// written in seconds and multiplied by 60, so they depend on 60 frames a second. A piece has to be
// created after the race is running, and logs and sounds have to be emptied before the step whose
// output is counted.
float Carril(int i) {
    return PlayerController::kCarriles[static_cast<std::size_t>(i)];
}

// Helpers that load a race return void because they use ASSERT_TRUE: a failed load ends the
// helper, not the test that called it. Pointers taken from one race must be fetched again after
// the next load.
class Rivales : public GameTest {
protected:
    // The race scene of a fresh launch, straight past the menu.
    void ALaCarrera(bool online, std::uint64_t seed = 1, std::int32_t nivel = 1) {
        // The player's fields are set between the launch and the scene load, so the race finds
        // them in place while it sets itself up. Setting them after the load would leave the
        // rivals' names and levels built from the old values.
        Launch(seed);
        GameManager::De(E()).NickNameYaEstablecido = true;
        GameManager::De(E()).NombrePlayer = "Lía";
        GameManager::De(E()).EsOnline = online;
        GameManager::De(E()).NivelPlayer = nivel;
        // Empties the log of the launch, so that a test reading it later sees lines of the race
        // alone.
        E().log().Take();
        OtraCarrera();
    }
    // The race scene again, as after going back to the menu: a new field, new draws.
    void OtraCarrera() {
        ASSERT_TRUE(E().LoadSceneNow("Juego"));
        Frames(1);
    }
    // A local race whose start (8 s in) has just come: every nitro countdown is full.
    void LocalEnMarcha(std::uint64_t seed = 1) {
        ALaCarrera(false, seed);
        Frames(8 * 60);
        ASSERT_TRUE(CanvasScript::De(E()).canvasScript->PanelControles->activeInHierarchy());
        // The road's own obstacles stay away: these tests set each obstacle a rival meets.
        if (engine::Object* spawner = E().Find("SpawnObstaculos")) spawner->SetActive(false);
        // Switching the spawner off does not remove what it has already put on the road, so its
        // obstacles are switched off one by one. One left active could make a rival change lane
        // and upset a measured position.
        for (const auto& o : SpawnObstaculos::De(E()).spawnObstaculos->Obstaculos)
            if (o) o->SetActive(false);
    }
    // Steps the engine directly; the tests count on 60 of these steps making one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Frame();
    }
    std::vector<RivalesScript*> Conductores() {
        std::vector<RivalesScript*> out;
        // Empty slots are skipped, so an index in the result matches the rival's number, and its
        // name label, only when no template was missing.
        for (const auto& rival : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (rival) out.push_back(rival->GetComponent<RivalesScript>());
        return out;
    }
    // Returns a copy of the position, so a value stored before some frames still tells where the
    // rival was.
    static engine::Vec3 Donde(RivalesScript* r) { return r->object().position(); }
    // The rival furthest back: well short of the zone that pulls a rival too far ahead
    // back, so no glide of the start moves it.
    RivalesScript* ElDeAtras() {
        const auto todos = Conductores();
        // Needs at least one driver, because min_element of an empty list gives the end, which
        // must not be dereferenced.
        return *std::min_element(todos.begin(), todos.end(),
                                 [](RivalesScript* a, RivalesScript* b) { return Donde(a).z < Donde(b).z; });
    }

    // A trigger on the obstacles' layer with the given tag, where a rival is: an
    // obstacle's body ("Obstaculo") or its damaging part ("ObstaculoDano").
    engine::Object* Pieza(const char* etiqueta, engine::Vec3 donde, engine::Object* obstaculo = nullptr) {
        // With no obstacle given the piece has no parent, which is how a damaging part that
        // belongs to nothing is made. Contact is noticed in a later frame, so callers run one
        // before they look.
        engine::Object* o = E().CreateObject(std::string("Prueba") + etiqueta, obstaculo);
        o->SetTag(etiqueta);
        o->SetLayer(E().project().LayerFromName("Obstaculo"));
        o->SetPosition(donde);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = {1.2f, 1, 1};
        c->isTrigger = true;
        return o;
    }
    // A whole obstacle at the rival: its body, with the damaging part below it.
    engine::Object* Obstaculo(RivalesScript* r) {
        // The damaging part is a child of the body, so code that climbs from the part finds the
        // obstacle to take off the road.
        engine::Object* cuerpo = Pieza("Obstaculo", Donde(r));
        Pieza("ObstaculoDano", Donde(r), cuerpo);
        return cuerpo;
    }
    // The first frame from now, within `frames`, in which the rival surges forwards (a
    // nitro glides it 4 units in a second, far more a frame than the sway); -1 for none.
    int Arranque(RivalesScript* r, int frames) {
        // The comparison is with the previous frame and not with the start, so slow sway cannot
        // add up to a false surge. A nitro averages 4 / 60, about 0.067 units a frame, well over
        // the 0.03 limit. The frames run here really pass, so a caller keeping its own clock must
        // add the result to it.
        float z = Donde(r).z;
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            const float ahora = Donde(r).z;
            if (ahora - z > 0.03f) return f;
            z = ahora;
        }
        return -1;
    }

    // The game's scenes, copied, with the race scene changed.
    void ConEscena(const std::function<void(json& objetos)>& cambiar) { CambiarEscena("Juego", cambiar); }
    // Returns a reference into the scene's JSON, so writing to the result edits the scene that
    // will be saved.
    static json& Componente(json& objetos, const std::string& objeto, const std::string& tipo) {
        for (json& o : objetos)
            if (o["name"] == objeto)
                for (json& c : o["components"])
                    if (c["type"] == tipo) return c;
        ADD_FAILURE() << "no " << tipo << " on " << objeto;
        // A failed search is reported but still has to return a reference, so it hands out a
        // static value that outlives the call. The test carries on and changes this dummy instead
        // of the scene.
        static json nada;
        return nada;
    }
    // Replaces the list of templates, one entry for each rival; a null entry stands for a missing
    // one. It has to run before the launch that reads the changed scene.
    void ConPlantillas(json plantillas) {
        ConEscena([&](json& o) { Componente(o, "RivalesManager", "RivalesManager")["Rival"] = plantillas; });
    }
    static std::vector<std::string> Lineas(const std::vector<engine::LogLine>& log, engine::LogLevel nivel) {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.level == nivel) out.push_back(l.text);
        return out;
    }
};

// ---- the field ----------------------------------------------------------------------

TEST_F(Rivales, FourRivalsTakeLanesOfTheirOwnAndThePlayerTheFreeOne) {
    // A race uses four of the five templates, so the full five can appear only by joining the sets
    // of several seeds.
    std::set<std::string> modelosVistos;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        ALaCarrera(false, seed);
        const auto rivales = Conductores();
        ASSERT_EQ(rivales.size(), 4u);
        std::set<int> carriles;
        std::set<std::string> modelos;
        // Indexed by lane, not by rival: the same model starts at a different distance depending
        // on the lane it draws.
        const std::vector<float>& grid = RivalesManager::De(E()).rivalesManager->SalidaPorCarril;
        ASSERT_EQ(grid.size(), 5u);
        const engine::Object* zona = E().Find("PosicionesDeRivales/Lugar5");
        ASSERT_TRUE(zona && zona->GetComponent<engine::BoxCollider>());
        const engine::BoxCollider::Box lejos = zona->GetComponent<engine::BoxCollider>()->WorldBox();
        for (RivalesScript* r : rivales) {
            carriles.insert(r->carril());
            modelos.insert(r->object().name());
            EXPECT_FLOAT_EQ(Donde(r).x, Carril(r->carril()));
            EXPECT_EQ(r->object().tag(), "Rival");
            // Its model's own place along the road, moved by the grid of its lane, and never
            // past the zone that pulls a rival too far ahead back: one that starts in it is
            // already gliding back.
            const json plantilla =
                json::parse(std::ifstream(app::AssetsFolder("") + "/templates/" + r->object().name() + ".json"));
            // The start is the sum of two parts, the z stored in the template and the grid value
            // of the drawn lane. The model's name has to equal its template's file name for this
            // lookup to work.
            const float salida = plantilla["position"][2].get<float>() + grid[static_cast<std::size_t>(r->carril())];
            EXPECT_LT(salida, lejos.max.z) << r->object().name();
            // A rival that starts clear of the far zone must still be at its start after one
            // frame. One that reaches the zone may already be gliding, so any place up to 4 units
            // behind, with a little slack, is accepted.
            if (salida + 1.36f < lejos.min.z)
                EXPECT_NEAR(Donde(r).z, salida, 0.05f) << r->object().name();
            else
                EXPECT_TRUE(Donde(r).z < salida && Donde(r).z > salida - 4.05f)
                    << r->object().name() << " at " << Donde(r).z << ", from " << salida;
        }
        // A set drops duplicates, so a size of four proves that no two rivals share a lane. With
        // five lanes that leaves exactly one for the player.
        EXPECT_EQ(carriles.size(), 4u);
        EXPECT_EQ(modelos.size(), 4u) << "each rival from a template of its own";
        modelosVistos.insert(modelos.begin(), modelos.end());
        const int jugador = PlayerController::De(E()).playerController->carril();
        EXPECT_EQ(carriles.count(jugador), 0u);
        EXPECT_FLOAT_EQ(E().Find("Player")->position().x, Carril(jugador));
    }
    EXPECT_EQ(modelosVistos.size(), 5u) << "over several races every template comes up";
}

TEST_F(Rivales, WithTwoRivalsThePlayerTakesTheLowestLaneLeftFree) {
    ConPlantillas({"template:RivalCupe", "template:RivalHotRod"});
    bool ceroYUno = false;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        Launch(seed);
        GameManager::De(E()).NickNameYaEstablecido = true;
        ASSERT_TRUE(E().LoadSceneNow("Juego"));
        // The log is taken before the first frame runs, so the line about the unused lane has to
        // come from the launch or the load itself.
        const auto log = E().log().Take();
        Frames(1);
        const auto rivales = Conductores();
        ASSERT_EQ(rivales.size(), 2u);
        std::set<int> carriles{rivales[0]->carril(), rivales[1]->carril()};
        ASSERT_EQ(carriles.size(), 2u);
        // Counts up from 0 to the first lane no rival holds: rivals in 0 and 3 give 1, rivals in 1
        // and 3 give 0. With two rivals it stops at 2 at the latest.
        int libre = 0;
        while (carriles.count(libre)) ++libre;
        EXPECT_EQ(PlayerController::De(E()).playerController->carril(), libre);
        EXPECT_THAT(Lineas(log, engine::LogLevel::Info), Contains("Punto no utilizado: " + std::to_string(libre)));
        // Lanes 0 and 1 are the one pair that pushes the player to lane 2. The flag makes the test
        // fail if none of the 16 seeds draws that pair, so the case cannot go untested unnoticed.
        if (carriles == std::set<int>{0, 1}) {
            ceroYUno = true;
            EXPECT_EQ(libre, 2);
        }
    }
    EXPECT_TRUE(ceroYUno) << "no race put the rivals in lanes 0 and 1";
}

TEST_F(Rivales, TheRivalsLevelsAreDrawnAroundThePlayersOwn) {
    // The player's level, then the lowest and highest level a rival may show. Level 50 gives 46 to
    // 54, four either way; near the ends the range is cut, to a lowest of 2 for level 1 and a
    // highest of 99 for level 99.
    struct Caso {
        std::int32_t jugador, bajo, alto;
    } casos[] = {{1, 2, 5}, {50, 46, 54}, {99, 95, 99}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.jugador);
        std::set<int> vistos;
        ALaCarrera(false, 1, c.jugador);
        // Twelve races of four rivals give 48 draws for each case. Both limits must turn up among
        // them, so the test catches a range that is too narrow as well as one that is too wide.
        for (int carrera = 0; carrera < 12; ++carrera) {
            if (carrera > 0) OtraCarrera();
            const auto& etiquetas = CanvasScript::De(E()).canvasScript->NivelesEnemigos;
            ASSERT_EQ(etiquetas.size(), 4u);
            for (const auto& e : etiquetas) vistos.insert(std::stoi(e->text));
        }
        EXPECT_EQ(*vistos.begin(), c.bajo);
        EXPECT_EQ(*vistos.rbegin(), c.alto);
    }
}

// ---- names and the online arrival ----------------------------------------------------------

TEST_F(Rivales, OnlineTheRivalsJoinOneByOneUnderShuffledNamesHiddenUntilThen) {
    ALaCarrera(true, 7);
    CanvasScript* canvas = CanvasScript::De(E()).canvasScript.get();
    const auto rivales = Conductores();
    ASSERT_EQ(rivales.size(), 4u);
    ASSERT_EQ(canvas->NombreRivalImagenCuadro.size(), 4u);
    EXPECT_TRUE(canvas->PanelNombreRivales->activeInHierarchy());
    const NickNamesScript lista;  // the pool as it is listed
    // The first four names in listed order, which is what the rivals would get if the pool were
    // not shuffled.
    const std::vector<std::string> enOrden(lista.pool().begin(), lista.pool().begin() + 4);
    std::vector<std::string> nombres;
    for (std::size_t i = 0; i < rivales.size(); ++i) {
        nombres.push_back(canvas->NombreRivalText[i]->text);
        EXPECT_EQ(rivales[i]->NombreENRival->text, nombres.back());
        EXPECT_FALSE(rivales[i]->NombreENRival->object().activeInHierarchy());
        EXPECT_FALSE(rivales[i]->Partes->activeInHierarchy());
        EXPECT_FALSE(canvas->NombreRivalImagenCuadro[i]->activeSelf());
    }
    EXPECT_EQ(std::set<std::string>(nombres.begin(), nombres.end()).size(), 4u);
    EXPECT_NE(nombres, enOrden) << "the pool is shuffled";
    // Drops the sounds played so far, so the count at the end covers the arrivals alone.
    E().audio().TakePlayed();

    std::vector<std::size_t> orden;
    std::vector<int> cuando;
    for (int f = 1; f <= 30 * 60 && orden.size() < rivales.size(); ++f) {
        Frames(1);
        for (std::size_t i = 0; i < rivales.size(); ++i) {
            // Skips rivals already noted and those still hidden, so each is recorded once, in the
            // frame its body appears. Two arriving in the same frame would get equal times and
            // fail the gap check below.
            if (std::find(orden.begin(), orden.end(), i) != orden.end() || !rivales[i]->Partes->activeSelf()) continue;
            orden.push_back(i);
            cuando.push_back(f);
            EXPECT_TRUE(rivales[i]->NombreENRival->object().activeInHierarchy());
            EXPECT_TRUE(canvas->NombreRivalImagenCuadro[i]->activeSelf());
        }
    }
    EXPECT_THAT(orden, ElementsAre(0u, 1u, 2u, 3u));
    ASSERT_EQ(cuando.size(), 4u);
    // 2.75 s is 165 frames, less one for rounding. The gaps that follow may run from 0.25 s to 2.8
    // s, which with a frame of slack is 14 to 169 frames.
    EXPECT_GE(cuando[0], (2.5 + 0.25) * 60 - 1);  // after the session is found
    for (std::size_t k = 1; k < cuando.size(); ++k) {
        EXPECT_GE(cuando[k] - cuando[k - 1], 0.25 * 60 - 1);
        EXPECT_LE(cuando[k] - cuando[k - 1], 2.8 * 60 + 1);
    }
    const auto sonidos = E().audio().TakePlayed();
    EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), "SonidoSeUnio"), 4);

    // Two online races in a row name their rivals independently.
    ALaCarrera(true, 8);
    // The canvas is looked up again because the load has replaced the race that the earlier
    // pointer belonged to. The first race's names survive as copied strings.
    std::vector<std::string> otros;
    for (const auto& etiqueta : CanvasScript::De(E()).canvasScript->NombreRivalText) otros.push_back(etiqueta->text);
    EXPECT_NE(otros, nombres);
}

TEST_F(Rivales, LocallyTheRivalsAreBotsWithTheirNamesShownFromTheStart) {
    ALaCarrera(false);
    CanvasScript* canvas = CanvasScript::De(E()).canvasScript.get();
    const auto rivales = Conductores();
    ASSERT_EQ(rivales.size(), 4u);
    for (std::size_t i = 0; i < rivales.size(); ++i) {
        const std::string bot = "Bot " + std::to_string(i + 1);
        EXPECT_EQ(canvas->NombreRivalText[i]->text, bot);
        EXPECT_EQ(rivales[i]->NombreENRival->text, bot);
        EXPECT_TRUE(rivales[i]->NombreENRival->object().activeInHierarchy());
        EXPECT_TRUE(rivales[i]->Partes->activeInHierarchy());
    }
    // The list belongs to the match-making screen, which a local race skips.
    EXPECT_FALSE(canvas->PanelNombreRivales->activeInHierarchy());
}

// ---- the driver ------------------------------------------------------------------------------

TEST_F(Rivales, ARivalDodgesAnObstacleInItsLaneOneLaneOver) {
    // Collects the lanes the dodges started from, to prove at the end that both edges, where only
    // one direction is possible, were really tried.
    std::set<int> desde;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        LocalEnMarcha(seed);
        for (RivalesScript* r : Conductores()) {
            const int antes = r->carril();
            SCOPED_TRACE("from lane " + std::to_string(antes));
            engine::Object* obstaculo = Pieza("Obstaculo", Donde(r));
            Frames(1);
            const int despues = r->carril();
            // At an edge the direction is forced, 0 to 1 and 4 to 3. From a middle lane either
            // neighbour is right, so only the distance is checked.
            if (antes == 0)
                EXPECT_EQ(despues, 1);
            else if (antes == 4)
                EXPECT_EQ(despues, 3);
            else
                EXPECT_EQ(std::abs(despues - antes), 1);
            // The lane number changes at once but the car glides across, so its x is compared only
            // after these extra frames.
            Frames(15);
            EXPECT_FLOAT_EQ(Donde(r).x, Carril(despues));
            EXPECT_TRUE(obstaculo->activeSelf()) << "a dodged obstacle stays on the road";
            // Removed before the next driver's turn, so that it cannot touch another rival and
            // cause a second dodge.
            E().Destroy(obstaculo);
            desde.insert(antes);
        }
    }
    EXPECT_TRUE(desde.count(0) && desde.count(4)) << "both edge lanes were tried";
}

TEST_F(Rivales, FromAMiddleLaneARivalDodgesLeftOrRightAlike) {
    LocalEnMarcha();
    RivalesScript* r = Conductores()[0];
    // Placed far down the road so that the engine reports no contact of its own; the test passes
    // the collider to OnTrigger by hand.
    auto* obstaculo = Pieza("Obstaculo", {0, 0, 500})->GetComponent<engine::BoxCollider>();
    int izquierda = 0, derecha = 0;
    // The contact step itself, many times over, without waiting for the glides.
    for (int i = 0; i < 2000; ++i) {
        const int antes = r->carril();
        // Works on the lane number alone, which is updated inside the call. Steps from an edge are
        // forced and stay out of the tally, or they would say nothing about the choice.
        r->OnTrigger(*obstaculo);
        const int paso = r->carril() - antes;
        if (antes == 0)
            ASSERT_EQ(paso, 1);
        else if (antes == 4)
            ASSERT_EQ(paso, -1);
        else
            (paso == -1 ? izquierda : derecha) += 1;
    }
    // About three calls in four start from a middle lane, so some 1500 choices are counted. The
    // standard deviation of the share is then near 0.013, and 0.04 is about three of them.
    EXPECT_NEAR(static_cast<double>(izquierda) / (izquierda + derecha), 0.5, 0.04);
}

TEST_F(Rivales, ThreeDodgesPutTheNextTimedNitroOffByThreeSeconds) {
    LocalEnMarcha();
    const auto rivales = Conductores();
    RivalesScript* esquiva = rivales[0];
    RivalesScript* otro = rivales[1];
    // Three dodges in the race's first second: 10 + 3 x 0.75 s, counted down by whole seconds.
    for (int k = 0; k < 3; ++k) {
        // Each round takes 1 + 17 = 18 frames, so all three dodges fit in 54 frames, before the
        // countdown's first whole second is over. The obstacle is destroyed after one frame so
        // that it counts as a single dodge.
        engine::Object* obstaculo = Pieza("Obstaculo", Donde(esquiva));
        Frames(1);
        E().Destroy(obstaculo);
        Frames(17);
    }
    // Frames since the start, kept by hand. The undisturbed rival should surge at about 600 and
    // the one that dodged at about 780: 12.25 s is only used up at the 13th whole-second step.
    int desdeLaSalida = 3 * 18;
    const int nitroDelOtro = Arranque(otro, 11 * 60 - desdeLaSalida);
    ASSERT_GT(nitroDelOtro, 0);
    desdeLaSalida += nitroDelOtro;
    EXPECT_NEAR(desdeLaSalida, 10 * 60, 1);
    // The search begins where the other rival's surge ended it. Had the dodging rival surged
    // earlier, that surge would be missed here and the test would fail.
    const int nitroDelQueEsquivo = Arranque(esquiva, 4 * 60);
    ASSERT_GT(nitroDelQueEsquivo, 0);
    EXPECT_NEAR(desdeLaSalida + nitroDelQueEsquivo, 13 * 60, 1);
}

TEST_F(Rivales, ADamagingPartTakesItsObstacleOffTheRoadAndHitsTheRivalUnlessShielded) {
    // The last two columns say whether the rival changes lane and whether it is hurt. A shield
    // prevents both, though the obstacle still goes; a part with no body gives nothing to dodge,
    // so it only hurts.
    struct Caso {
        const char* nombre;
        bool escudo;
        bool conCuerpo;  // a whole obstacle, or a damaging part that belongs to none
        bool esquiva, golpe;
    } casos[] = {
        {"unshielded", false, true, true, true},
        {"shielded", true, true, false, false},
        {"a part of no obstacle", false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LocalEnMarcha();
        // The rearmost rival is used because the test measures a 4 unit pull-back, which a glide
        // from the far zone would blur.
        RivalesScript* r = ElDeAtras();
        if (c.escudo) r->ActivarEscudo();
        const engine::Vec3 antes = Donde(r);
        const int carril = r->carril();
        engine::Object* quitado = c.conCuerpo ? Obstaculo(r) : Pieza("ObstaculoDano", antes);
        // Emptied just before the contact frame, so the warnings counted belong to that frame: one
        // for a part that has no obstacle, none otherwise.
        E().log().Take();
        Frames(1);
        const auto log = E().log().Take();
        EXPECT_FALSE(quitado->activeSelf()) << "the obstacle leaves the road";
        EXPECT_EQ(r->carril() != carril, c.esquiva);
        EXPECT_TRUE(r->EfectoHumo->activeSelf());
        EXPECT_EQ(r->HurtBox->activeSelf(), !c.golpe);
        EXPECT_EQ(Lineas(log, engine::LogLevel::Warning).size(), c.conCuerpo ? 0u : 1u);
        // With the contact frame this makes 63 frames, enough for both the half-second smoke and
        // the one-second pull-back to finish.
        Frames(62);
        EXPECT_FALSE(r->EfectoHumo->activeSelf()) << "the smoke lasts half a second";
        if (c.golpe)
            EXPECT_NEAR(Donde(r).z, antes.z - 4, 0.1f);
        else
            EXPECT_GT(Donde(r).z, antes.z - 0.5f);
    }
}

TEST_F(Rivales, AfterAHitTheRivalBlinksAndDamagePassesThroughItForOnePointEightSeconds) {
    LocalEnMarcha();
    RivalesScript* r = Conductores()[0];
    // The parent is a plain object without tag or collider, so the rival is hit without a dodge.
    Pieza("ObstaculoDano", Donde(r), E().CreateObject("ObstaculoDePrueba"));
    Frames(1);
    ASSERT_FALSE(r->HurtBox->activeSelf());
    const float golpeado = Donde(r).z;
    bool visible = r->Partes->activeSelf();
    int cambios = 0, vuelve = -1;
    engine::Object* segundo = nullptr;
    for (int f = 1; f <= 130; ++f) {
        // The second obstacle comes half a second after the hit, well inside the 1.8 s. A damaging
        // part that made contact would switch its obstacle off, so finding it active at frame 60
        // shows that nothing was touched.
        if (f == 30) segundo = E().CreateObject("OtroObstaculo");
        if (f == 30) Pieza("ObstaculoDano", Donde(r), segundo);
        if (f == 60) {
            EXPECT_TRUE(segundo->activeSelf()) << "the second obstacle passed through";
            E().Destroy(segundo);
        }
        Frames(1);
        if (r->Partes->activeSelf() != visible) {
            visible = !visible;
            ++cambios;
        }
        // Notes the first frame in which the hurt box is back: 1.8 s is 108 frames. The loop runs
        // to 130 so that a blink too many would still be counted.
        if (vuelve < 0 && r->HurtBox->activeSelf()) vuelve = f;
    }
    EXPECT_EQ(cambios, 12) << "the body goes off and on six times";
    // One frame either way is allowed, since timers end on whole frames.
    EXPECT_NEAR(vuelve, 108, 1);
    EXPECT_GT(Donde(r).z, golpeado - 4.5f) << "pulled back once only";
}

TEST_F(Rivales, TheShieldHoldsForItsDurationThenBlinksOut) {
    LocalEnMarcha();
    RivalesScript* r = Conductores()[0];
    const float duracion = r->TiempoDuracionEscudo;
    ASSERT_GT(duracion, 0);
    // The blinking is followed through the first part of the shield, so the list must not be
    // empty.
    ASSERT_FALSE(r->PartesEscudo.empty());
    r->ActivarEscudo();
    EXPECT_TRUE(r->Escudo->activeInHierarchy());
    bool visible = true;
    int cambios = 0, primero = -1, baja = -1;
    // Runs 2.5 s past the shield's duration, longer than the 1.8 s of blinking, so that extra
    // changes would show.
    for (int f = 1; f <= static_cast<int>((duracion + 2.5f) * 60); ++f) {
        Frames(1);
        if (r->PartesEscudo[0]->activeSelf() != visible) {
            visible = !visible;
            ++cambios;
            if (primero < 0) primero = f;
        }
        if (baja < 0 && !r->Escudo->activeSelf()) baja = f;
    }
    EXPECT_EQ(cambios, 12);
    // The first change comes 0.15 s after the duration ends, and twelve changes of 0.15 s make the
    // 1.8 s after which the shield object goes off.
    EXPECT_NEAR(primero, (duracion + 0.15f) * 60, 1);
    EXPECT_NEAR(baja, (duracion + 1.8f) * 60, 1);
    EXPECT_FALSE(r->EscudoActivo);
}

// Three thousand boxes for each marker; each share within 0.03 of its odds (over three
// standard deviations at these counts).
TEST_F(Rivales, ABoxsAbilityFollowsTheOddsOfTheLastMarkerCrossed) {
    // The marker number, then the expected share of each ability. For marker 0 the shares add up
    // to 1; for the others they add up to 0.9, and the boxes left over write none of the four
    // lines counted below.
    struct Caso {
        std::int32_t lugar;
        double dinero, escudo, nitro, bloqueo;
    } casos[] = {
        {0, 13.0 / 15, 1.0 / 15, 1.0 / 15, 0},
        {1, 0.9, 0, 0, 0},
        {-1, 0.5, 0.3, 0.1, 0},
        {-2, 0, 0.1, 0.4, 0.4},
    };
    constexpr int kCajas = 3000;
    LocalEnMarcha();
    RivalesScript* r = Conductores()[0];
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lugar);
        r->NumeroDeLugarEnElQueVa = c.lugar;
        E().log().Take();
        for (int seed = 1; seed <= kCajas; ++seed) {
            // Seeding before each box makes its draw depend on the box number alone, so the shares
            // are the same in each run and the markers are compared over the same seeds.
            E().random().Seed(static_cast<std::uint64_t>(seed));
            r->DefinirContenidoCaja();
        }
        Frames(3 * 60);  // every ability is used 2.1 to 2.9 s after its box
        std::map<std::string, int> usos;
        // Counts whole lines by their exact text. An ability that was never used is absent from
        // the map and reads as zero, which is what the shares of 0 expect.
        for (const auto& linea : Lineas(E().log().Take(), engine::LogLevel::Info)) ++usos[linea];
        auto parte = [&](const char* linea) { return usos[linea] / static_cast<double>(kCajas); };
        EXPECT_NEAR(parte("Enemy Uso Dinero"), c.dinero, 0.03);
        EXPECT_NEAR(parte("Enemy Uso Escudo"), c.escudo, 0.03);
        EXPECT_NEAR(parte("Enemy Uso Nitro"), c.nitro, 0.03);
        EXPECT_NEAR(parte("Enemy Bloqueo Los Controles"), c.bloqueo, 0.03);
    }
}

TEST_F(Rivales, PastTheFlagARivalMeetsNothingButTheFieldCanStillPushIt) {
    LocalEnMarcha();
    RivalesScript* r = Conductores()[0];
    r->DesactivarColisionesFinDeCarrera();
    EXPECT_EQ(r->object().layer(), 0);
    EXPECT_FALSE(r->HurtBox->activeSelf());
    const int carril = r->carril();
    // A whole obstacle is used so that both reactions are covered: the body would cause a lane
    // change, and the damaging part would take the obstacle off the road.
    engine::Object* obstaculo = Obstaculo(r);
    Frames(2);
    EXPECT_EQ(r->carril(), carril);
    EXPECT_TRUE(obstaculo->activeSelf());
    E().Destroy(obstaculo);
    // Twelve seconds is longer than the 10 s of a timed nitro, so one still counting down would be
    // seen.
    EXPECT_EQ(Arranque(r, 12 * 60), -1) << "no timed nitro any more";
    const float z = Donde(r).z;
    // A direct call still moves the rival its 4 units, which shows that finishing stops the
    // contacts and the timer but not the glide itself.
    r->Nitro();
    Frames(61);
    EXPECT_NEAR(Donde(r).z, z + 4, 0.1f);
}

// ---- what a broken field does --------------------------------------------------------------

TEST_F(Rivales, AMissingTemplateLeavesItsRivalOutAndTheRaceGoesOn) {
    // The gap is in the middle on purpose: the rival after it must still be spawned and get a
    // lane. Numbering starts at 0, so the error names template 1.
    ConPlantillas({"template:RivalCupe", nullptr, "template:RivalHotRod"});
    Launch(3);
    GameManager::De(E()).NickNameYaEstablecido = true;
    ASSERT_TRUE(E().LoadSceneNow("Juego"));
    Frames(8 * 60 + 1);
    const auto errores = Errors();
    EXPECT_THAT(errores, Contains(::testing::HasSubstr("rival template number 1 is missing")));
    EXPECT_THAT(errores, Contains(::testing::HasSubstr("(for IniciarScriptRival)")));
    const auto rivales = Conductores();
    // The missing rival is left out of the list, so index 1 here is the driver from the third
    // template.
    ASSERT_EQ(rivales.size(), 2u);
    EXPECT_NE(rivales[0]->carril(), rivales[1]->carril());
    EXPECT_NE(PlayerController::De(E()).playerController->carril(), rivales[0]->carril());
    EXPECT_NE(PlayerController::De(E()).playerController->carril(), rivales[1]->carril());
    EXPECT_TRUE(CanvasScript::De(E()).canvasScript->PanelControles->activeInHierarchy()) << "the race has started";
}

TEST_F(Rivales, NamesAndJoinFramesStopAtTheLastRival) {
    // Two rivals for four name labels, and a list with two join frames for four rivals.
    struct Caso {
        const char* nombre;
        int plantillas, cuadros;
    } casos[] = {{"more labels than rivals", 2, 4}, {"more rivals than frames", 4, 2}};
    // The first case cuts the rivals to two and keeps four frames; the second keeps four rivals
    // and cuts the frames to two. Both lists are read by rival number, so each case makes a
    // different one run out first.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ConEscena([&](json& o) {
            json& campo = Componente(o, "RivalesManager", "RivalesManager");
            // Erases from the given position to the end, so the first entries stay in their order;
            // the list must hold at least that many.
            campo["Rival"].erase(campo["Rival"].begin() + c.plantillas, campo["Rival"].end());
            json& cuadros = Componente(o, "Canvas", "CanvasScript")["NombreRivalImagenCuadro"];
            cuadros.erase(cuadros.begin() + c.cuadros, cuadros.end());
        });
        Launch(4);
        GameManager::De(E()).NickNameYaEstablecido = true;
        GameManager::De(E()).EsOnline = true;
        ASSERT_TRUE(E().LoadSceneNow("Juego"));
        Frames(1);
        CanvasScript* canvas = CanvasScript::De(E()).canvasScript.get();
        const auto rivales = Conductores();
        ASSERT_EQ(rivales.size(), static_cast<std::size_t>(c.plantillas));
        for (std::size_t i = 0; i < canvas->NombreRivalText.size(); ++i)
            EXPECT_EQ(canvas->NombreRivalText[i]->text.empty(), i >= rivales.size()) << "label " << i;
        EXPECT_THAT(Errors(), ::testing::IsEmpty()) << "a warning at most, no rival asked for that is not there";
        // Thirty seconds covers the search for a session and four arrivals at the longest gap of
        // 2.8 s. Rivals that have no frame must appear in that time too.
        Frames(30 * 60);
        for (RivalesScript* r : rivales) EXPECT_TRUE(r->Partes->activeSelf()) << "every rival joins";
        for (std::size_t i = 0; i < canvas->NombreRivalImagenCuadro.size(); ++i)
            EXPECT_EQ(canvas->NombreRivalImagenCuadro[i]->activeSelf(), i < rivales.size()) << "frame " << i;
        // A second call after everyone has joined brings nobody.
        E().log().Take();
        RivalesManager::De(E()).rivalesManager->AparecerPartesAutos();
        // Three seconds is longer than the longest gap between arrivals, so an attempt to bring in
        // one more rival would have left its error by then.
        Frames(3 * 60);
        EXPECT_TRUE(Lineas(E().log().Take(), engine::LogLevel::Error).empty());
    }
}

}  // namespace
}  // namespace prueba
