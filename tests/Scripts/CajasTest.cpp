// SPDX-License-Identifier: MIT
// Item boxes on the road, the ability they grant, and the ability button.
#include "tests/support/engine_fixture.h"
#include "tests/support/race_fixture.h"

#include <array>
#include <functional>
#include <optional>

#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/Caja/CajaScript.h"
#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Caja/SpawnCajas.h"
#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Registro.h"
#include "engine/render.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kCamino = 22;  // the road's speed, metres a second

// ---- the real race ---------------------------------------------------------------------

class Cajas : public RaceTest {
protected:
    SpawnCajas& SpawnerDeCajas() { return *Named("SpawnCajas").GetComponent<SpawnCajas>(); }
    std::vector<engine::Object*> LasCajas() {
        std::vector<engine::Object*> out;
        for (const auto& c : SpawnerDeCajas().Cajas) out.push_back(c.get());
        return out;
    }
    static std::string Material(const engine::Object& caja) {
        const engine::MaterialRef m = caja.GetComponent<engine::MeshRenderer>()->material;
        return m ? m->name : "";
    }
    // Nothing comes down the road any more, obstacles or boxes, but what the test puts there;
    // and the rivals, who take boxes too, stay but meet nothing, no longer ahead of the player.
    void SoloLoQueSePone() {
        ClearRoad();
        for (const auto& rival : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (rival) rival->SetLayer(0);
        PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto = 0;
        Named("SpawnCajas").SetActive(false);
        for (engine::Object* c : LasCajas()) c->SetActive(false);
    }
    std::vector<float> RivalesZ() {
        std::vector<float> z;
        for (const auto& rival : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (rival) z.push_back(rival->position().z);
        return z;
    }
    // Puts a box on the road in the car's lane, `ahead` metres in front of it.
    engine::Object& PonerCaja(const std::string& name, float ahead, float speed = kCamino) {
        engine::Object& caja = Named(name);
        caja.GetComponent<CajaScript>()->speed = speed;
        const engine::Vec3 car = Named("Player").position();
        caja.SetPosition({car.x, caja.position().y, car.z + ahead});
        caja.SetActive(true);
        return caja;
    }
    // The abilities the boxes gave since the last look, as the race's record keeps them.
    std::vector<std::string> Recogidas() {
        std::vector<std::string> out;
        const auto& r = RegistroActual(E())->recogidas;
        for (vistas_ = std::min(vistas_, r.size()); vistas_ < r.size(); ++vistas_)
            out.emplace_back(habilidades::kNombre[static_cast<std::size_t>(r[vistas_].dada())]);
        return out;
    }
    // The draws the log tells of, for people.
    static std::vector<std::string> LineasDeRecogida(const json& dump) {
        std::vector<std::string> out;
        for (const auto& l : dump["log"])
            if (const std::string t = l["text"]; t.rfind("Habilidad Recogida: ", 0) == 0) out.push_back(t);
        return out;
    }
    std::size_t vistas_ = 0;
    // What the ability button shows.
    struct Boton {
        std::string texto;
        std::vector<bool> iconos;
        bool disponible;
        std::int32_t codigo;
    };
    Boton ElBoton() {
        CanvasScript& c = Canvas();
        std::vector<bool> iconos;
        for (const auto& i : c.ImagenHabilidades) iconos.push_back(i->activeInHierarchy());
        return {c.HabilidadText->text, iconos, c.BotonHabilidad->GetBool("Disponible"), c.HabilidadDisponible};
    }
    static std::vector<bool> SoloElIcono(std::size_t codigo) {
        std::vector<bool> out(habilidades::kCuantos, false);
        out[codigo] = true;
        return out;
    }
    static std::vector<std::string> Sonidos(const json& dump) { return dump["sounds"].get<std::vector<std::string>>(); }
};

TEST_F(Cajas, TheFirstWaveComesOneSpawnTimeAfterTheStartInARowAcrossTheLanes) {
    EnterRace();
    for (int f = 0; f < 20 * 60 && !Named("SpawnCajas").activeInHierarchy(); ++f) Run("frames 1");
    ASSERT_TRUE(Named("SpawnCajas").activeInHierarchy()) << "the race never started";
    const double inicio = E().time();
    const SpawnCajas& spawner = SpawnerDeCajas();
    const float cada = spawner.TiempoDeSpawn;
    ASSERT_GT(cada, 1.0f);
    auto alguna = [&] {
        for (engine::Object* c : LasCajas())
            if (c->activeInHierarchy()) return true;
        return false;
    };
    auto laFila = [&] {  // a box a lane at its spawn point far ahead, unturned, bright
        for (std::size_t i = 0; i < spawner.SpawnPoints.size(); ++i) {
            const engine::Object& caja = *spawner.Cajas[i];
            EXPECT_TRUE(caja.activeInHierarchy()) << caja.name();
            EXPECT_EQ(caja.parent(), nullptr) << caja.name();
            EXPECT_EQ(caja.position(), spawner.SpawnPoints[i]->position()) << caja.name();
            EXPECT_FLOAT_EQ(caja.position().x, PlayerController::kCarriles[i]) << caja.name();
            EXPECT_GT(caja.position().z, 100) << caja.name();
            EXPECT_EQ(caja.rotation(), engine::Quat::Identity()) << caja.name();
            EXPECT_EQ(Material(caja), "CajaNormal") << caja.name();
        }
    };
    // The time of each wave: a frame with boxes out after one without, so the boxes of a
    // wave must have left the road before the next comes.
    std::vector<double> oleadas;
    bool antes = false, unSegundo = false;
    for (int f = 0; f < 60 * 20 && oleadas.size() < 2; ++f) {
        Run("frames 1");
        const bool ahora = alguna();
        if (ahora && !antes) {
            oleadas.push_back(E().time() - inicio);
            laFila();
        }
        antes = ahora;
        if (oleadas.size() == 1 && !unSegundo && E().time() - inicio >= oleadas[0] + 1) {
            unSegundo = true;
            for (engine::Object* c : LasCajas())  // a second later, 22 m nearer
                EXPECT_NEAR(c->position().z, spawner.SpawnPoints[0]->position().z - kCamino, 0.4f) << c->name();
        }
    }
    // Not at once: one spawn time after the start, then one each spawn time.
    ASSERT_EQ(oleadas.size(), 2u);
    EXPECT_NEAR(oleadas[0], cada, 2.0 / 60);
    EXPECT_NEAR(oleadas[1], 2 * cada, 2.0 / 60);
}

TEST_F(Cajas, ATakenBoxDarkensAndTheButtonShowsTheAbilityDrawn) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        StartRace(seed);
        SoloLoQueSePone();
        Dump();
        Recogidas();
        engine::Object& caja = PonerCaja("Caja3", 11);  // half a second ahead
        engine::Object& vecina = PonerCaja("Caja4", 11);
        vecina.SetPosition(vecina.position() + engine::Vec3{1.75f, 0, 0});  // in the next lane
        Run("seconds 0.75");
        const json d = Dump();
        EXPECT_TRUE(caja.activeInHierarchy());  // it stays on the road, dark
        EXPECT_EQ(Material(caja), "CajaOscura");
        EXPECT_EQ(Material(vecina), "CajaNormal");
        // No rival ahead yet: one draw, its ability on the button.
        const std::vector<std::string> recogidas = Recogidas();
        ASSERT_EQ(recogidas.size(), 1u);
        EXPECT_THAT(LineasDeRecogida(d), ElementsAre("Habilidad Recogida: " + recogidas[0]));
        const auto codigo =
            static_cast<std::size_t>(std::find(habilidades::kNombre.begin(), habilidades::kNombre.end(), recogidas[0]) -
                                     habilidades::kNombre.begin());
        ASSERT_TRUE(habilidades::EsHabilidad(static_cast<std::int32_t>(codigo))) << recogidas[0];
        const Boton b = ElBoton();
        EXPECT_EQ(b.texto, recogidas[0]);
        EXPECT_EQ(b.iconos, SoloElIcono(codigo));
        EXPECT_TRUE(b.disponible);
        EXPECT_EQ(b.codigo, static_cast<std::int32_t>(codigo));
        EXPECT_EQ(d["canvas"]["BotonHabilidad"]["bools"]["Disponible"], true);
        EXPECT_THAT(Sonidos(d), ElementsAre("SonidoTomarItem"));
        // Its time up, it leaves the road with its normal look back.
        Run("seconds 7");
        EXPECT_FALSE(caja.activeInHierarchy());
        EXPECT_EQ(Material(caja), "CajaNormal");
    }
}

TEST_F(Cajas, DrivingOutOfADarkBoxAndBackIntoItGrantsAgain) {
    StartRace();
    SoloLoQueSePone();
    engine::Object& caja = PonerCaja("Caja3", 0, 0);  // standing on the car
    Recogidas();
    Run("frames 2");
    EXPECT_EQ(Material(caja), "CajaOscura");
    EXPECT_EQ(Recogidas().size(), 1u);
    Dump();
    Run("press PlayerControllerMoverDerecha\nseconds 0.5\npress PlayerControllerMoverIzquerda\nseconds 0.5");
    const json d = Dump();
    EXPECT_EQ(Recogidas().size(), 1u);
    EXPECT_THAT(Sonidos(d), ElementsAre("SonidoMoverse", "SonidoMoverse", "SonidoTomarItem"));
    EXPECT_EQ(Material(caja), "CajaOscura");
}

// The flag ranks whatever reaches it: a box must never be among the arrivals.
TEST_F(Cajas, ABoxIsTakenByTheCarAndNeverRankedByTheFlag) {
    StartRace();
    SoloLoQueSePone();
    engine::Object& bandera = Named("Bandera");
    bandera.SetActive(true);
    bandera.SetPosition({0, 0, 30});
    BanderaScript& llegadas = *bandera.GetComponent<BanderaScript>();
    llegadas.speed = 0;
    engine::Object& caja = PonerCaja("Caja3", 30, 0);  // standing in the flag
    Dump();
    Recogidas();
    Run("frames 2");
    EXPECT_EQ(llegadas.ContadorDeganadores, 0);
    EXPECT_EQ(Material(caja), "CajaNormal");
    caja.GetComponent<CajaScript>()->speed = kCamino;  // and on past the car
    Run("seconds 2");
    EXPECT_EQ(Recogidas().size(), 1u);
    EXPECT_EQ(llegadas.ContadorDeganadores, 0);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The draw, many times over at each lead, against the odds it is meant to have.
TEST_F(Cajas, TheDrawFollowsTheOddsOfHowFarTheRivalsLead) {
    StartRace();
    struct Fila {
        std::int32_t lugar;
        std::array<double, 4> porcentajes;  // Dinero, Escudo, Nitro, BloquearControles
        double dosSorteos;                  // percentage of pickups whose second draw granted too
    };
    const Fila filas[] = {
        {-1, {60, 10, 30, 0}, 0},  {0, {60, 10, 30, 0}, 0},  {1, {56, 31, 13, 0}, 90},
        {2, {12, 22, 56, 10}, 80}, {3, {6, 11, 33, 50}, 90}, {5, {6, 11, 33, 50}, 90},
    };
    // In 10,000 draws a share has a standard deviation of at most half a point (at one
    // half), so within 2 points the right odds pass whatever the seed; one wrong cell of
    // either table moves some share by 4 points or more.
    constexpr int kSorteos = 10000;
    constexpr double kTolerancia = 2.0;
    PlayerController& jugador = Player();
    for (const Fila& fila : filas) {
        SCOPED_TRACE(fila.lugar);
        PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto = fila.lugar;
        std::array<int, habilidades::kCuantos> veces{};
        int dos = 0;
        std::vector<RegistroDeCarrera::Recogida>& recogidas = RegistroActual(E())->recogidas;
        for (int n = 0; n < kSorteos; ++n) {
            recogidas.clear();
            jugador.DefinirContenidoCaja();
            ASSERT_EQ(recogidas.size(), 1u);
            const RegistroDeCarrera::Recogida& r = recogidas.back();
            EXPECT_EQ(r.ventaja, fila.lugar);
            ASSERT_TRUE(habilidades::EsHabilidad(r.primera)) << r.primera;
            if (fila.lugar <= 0) { ASSERT_EQ(r.segunda, habilidades::Vacio); }
            dos += r.segunda != habilidades::Vacio ? 1 : 0;
            // The record names what is held.
            ASSERT_EQ(r.dada(), Canvas().HabilidadDisponible);
            ++veces[static_cast<std::size_t>(Canvas().HabilidadDisponible)];
        }
        E().log().Take();
        EXPECT_EQ(veces[habilidades::Vacio], 0);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(100.0 * veces[k + 1] / kSorteos, fila.porcentajes[k], kTolerancia)
                << habilidades::kNombre[k + 1];
        EXPECT_NEAR(100.0 * dos / kSorteos, fila.dosSorteos, kTolerancia);
    }
}

// Each ability held, then the button pressed as a player would.
TEST_F(Cajas, EachAbilityDoesItsOwnThingAndEmptiesTheButton) {
    struct Case {
        habilidades::Codigo codigo;
        const char* sonido;
        std::function<void(std::int32_t monedasAntes)> efecto;
    };
    const Case cases[] = {
        {habilidades::Dinero, "SonidoDinero",
         [this](std::int32_t antes) {
             EXPECT_EQ(GameManager::De(E()).Monedas, antes + 100);
             EXPECT_EQ(Text(Canvas().MonedasText), "Monedas: " + std::to_string(antes + 100));
             EXPECT_TRUE(Shown(Canvas().MonedasGanadasPorHabilidadText));
             EXPECT_FALSE(Player().Escudo->activeInHierarchy());
             // The notice hides itself a while later.
             Run("seconds 3");
             EXPECT_FALSE(Shown(Canvas().MonedasGanadasPorHabilidadText));
             // Saved at once: a new launch reads the coins back.
             Launch();
             EXPECT_EQ(GameManager::De(E()).Monedas, antes + 100);
         }},
        {habilidades::Escudo, "SonidoEscudo",
         [this](std::int32_t antes) {
             EXPECT_TRUE(Player().Escudo->activeInHierarchy());
             EXPECT_TRUE(Shown(Canvas().EscudoText));
             EXPECT_EQ(Text(Canvas().EscudoText), "Escudo: " + NumeroGeneral(Player().TiempoDuracionEscudo));
             EXPECT_EQ(GameManager::De(E()).Monedas, antes);
         }},
        {habilidades::Nitro, "SonidoNitro",
         [this](std::int32_t antes) {
             // The player's nitro: the view widens and every rival glides back, the bar aside.
             const std::vector<float> antesZ = RivalesZ();
             const float fov = Dump()["fov"];
             Run("seconds 1.2");
             const std::vector<float> despuesZ = RivalesZ();
             ASSERT_EQ(antesZ.size(), despuesZ.size());
             for (std::size_t i = 0; i < antesZ.size(); ++i) EXPECT_NEAR(despuesZ[i], antesZ[i] - 4, 0.3f) << i;
             EXPECT_GT(fov, 60.0f);
             EXPECT_THAT(Errors(), ::testing::IsEmpty());
             EXPECT_EQ(GameManager::De(E()).Monedas, antes);
             EXPECT_FALSE(Player().Escudo->activeInHierarchy());
             EXPECT_FALSE(Shown(Canvas().ControlesEnemigosDesactovadosText));
         }},
        {habilidades::BloquearControles, "SonidoBloqueo",
         [this](std::int32_t antes) {
             EXPECT_TRUE(Shown(Canvas().ControlesEnemigosDesactovadosText));
             EXPECT_EQ(Text(Canvas().ControlesEnemigosDesactovadosText),
                       "Controles Enemigos Desactivados: " + NumeroGeneral(Spawner().TiempoDesactivarControles));
             for (const auto& o : Spawner().Obstaculos) EXPECT_EQ(o->layer(), 0) << o->name();
             EXPECT_EQ(GameManager::De(E()).Monedas, antes);
         }},
    };
    for (const Case& c : cases) {
        const std::size_t codigo = static_cast<std::size_t>(c.codigo);
        SCOPED_TRACE(habilidades::kNombre[codigo]);
        StartRace();
        SoloLoQueSePone();
        Run("call CanvasScript DefinirHabilidad " + std::to_string(codigo));
        Boton b = ElBoton();
        EXPECT_EQ(b.texto, habilidades::kNombre[codigo]);
        EXPECT_EQ(b.iconos, SoloElIcono(codigo));
        EXPECT_TRUE(b.disponible);
        const std::int32_t monedas = GameManager::De(E()).Monedas;
        Errors();
        Sounds();
        EXPECT_EQ(Run("press UsarHabilidad").at(0)["result"], "pressed");
        EXPECT_THAT(Sounds(), ElementsAre(c.sonido));
        b = ElBoton();
        EXPECT_EQ(b.texto, "Vacio");
        EXPECT_EQ(b.iconos, SoloElIcono(0));
        EXPECT_FALSE(b.disponible);
        EXPECT_EQ(b.codigo, 0);
        // Pressed again, it does nothing more.
        Run("press UsarHabilidad");
        EXPECT_THAT(Sounds(), ::testing::IsEmpty());
        c.efecto(monedas);
    }
}

TEST_F(Cajas, ANewBoxReplacesTheAbilityHeldWhichIsLostWithoutEffect) {
    StartRace();
    const std::int32_t monedas = GameManager::De(E()).Monedas;
    Run("call CanvasScript DefinirHabilidad 1\ncall CanvasScript DefinirHabilidad 2");
    EXPECT_EQ(ElBoton().texto, "Escudo");
    EXPECT_EQ(ElBoton().iconos, SoloElIcono(2));
    Sounds();
    Run("press UsarHabilidad");
    EXPECT_THAT(Sounds(), ElementsAre("SonidoEscudo"));
    EXPECT_EQ(GameManager::De(E()).Monedas, monedas);
    EXPECT_TRUE(Player().Escudo->activeInHierarchy());
}

// With nothing held the press only shows the empty button again; whether the button
// breathes is left as it was. A code that is no ability lights it and changes nothing else.
TEST_F(Cajas, AnEmptyPressOnlyResetsTheButtonAndLeavesItsBreathing) {
    struct Case {
        const char* name;
        const char* antes;  // driver lines before the press
        bool disponible;
    };
    for (const Case c : {Case{"never held", "frames 1", false},
                         Case{"lit by a code that is none", "call CanvasScript DefinirHabilidad 0", true},
                         Case{"lit by a code past the last", "call CanvasScript DefinirHabilidad 7", true}}) {
        SCOPED_TRACE(c.name);
        StartRace();
        Run(c.antes);
        Boton b = ElBoton();
        EXPECT_EQ(b.disponible, c.disponible);
        EXPECT_EQ(b.texto, "Vacio");
        EXPECT_EQ(b.codigo, 0);
        Canvas().HabilidadText->text = "otra cosa";  // so that the reset shows
        Canvas().ImagenHabilidades[3]->SetActive(true);
        const std::int32_t monedas = GameManager::De(E()).Monedas;
        Sounds();
        Run("press UsarHabilidad");
        b = ElBoton();
        EXPECT_EQ(b.texto, "Vacio");
        EXPECT_EQ(b.iconos, SoloElIcono(0));
        EXPECT_EQ(b.disponible, c.disponible);
        EXPECT_EQ(b.codigo, 0);
        EXPECT_THAT(Sounds(), ::testing::IsEmpty());
        EXPECT_EQ(GameManager::De(E()).Monedas, monedas);
    }
}

TEST_F(Cajas, AShortListOfIconsIsGuardedAndNamed) {
    for (const std::size_t iconos : {3u, 0u}) {
        SCOPED_TRACE(iconos);
        StartRace();
        std::vector<engine::Object*> todos;
        for (const auto& i : Canvas().ImagenHabilidades) todos.push_back(i.get());
        Canvas().ImagenHabilidades.resize(iconos);
        Errors();
        Run("call CanvasScript DefinirHabilidad 4");
        // The name and the code all the same, no icon at all.
        EXPECT_EQ(ElBoton().texto, "BloquearControles");
        EXPECT_EQ(ElBoton().codigo, 4);
        EXPECT_TRUE(ElBoton().disponible);
        for (std::size_t i = 0; i < iconos; ++i) EXPECT_FALSE(todos[i]->activeSelf()) << i;
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ImagenHabilidades")));
        Run("press UsarHabilidad");
        EXPECT_EQ(ElBoton().texto, "Vacio");
        if (iconos > 0) { EXPECT_TRUE(todos[0]->activeSelf()); }
        EXPECT_TRUE(Shown(Canvas().ControlesEnemigosDesactovadosText));  // the block went ahead
    }
}

// ---- a spawner on a scene of its own --------------------------------------------------

class Oleadas : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
        project_.materials["Claro"] = {"Claro", {1, 1, 0, 1}};
        project_.materials["Oscuro"] = {"Oscuro", {0.2f, 0.2f, 0.2f, 1}};
    }
    // A spawner whose children are the boxes "C0", "C1" ... and the spawn points "P0" ...
    void Start(float cada, int cajas, int puntos, std::int32_t vida, float speed = 1) {
        auto refs = [](const char* prefix, int n) {
            std::string out;
            for (int i = 0; i < n; ++i)
                out += std::string(i ? ", " : "") + "\"@Spawner/" + prefix + std::to_string(i) + "\"";
            return out;
        };
        std::string hijos;
        for (int i = 0; i < cajas; ++i)
            hijos += (hijos.empty() ? "" : ", ") + std::string(R"({"name": "C)") + std::to_string(i) +
                R"(", "active": false, "tag": "Caja", "rotation": [0, 90, 0], "components": [
                {"type": "MeshRenderer", "material": "Claro"}, {"type": "BoxCollider", "isTrigger": true},
                {"type": "CajaScript", "MaterialOriginal": "Claro", "MaterialOscuro": "Oscuro",
                 "TiempoParaDesactivar": )" +
                std::to_string(vida) + R"(, "speed": )" + std::to_string(speed) + "}]}";
        for (int i = 0; i < puntos; ++i)
            hijos += (hijos.empty() ? "" : ", ") + std::string(R"({"name": "P)") + std::to_string(i) +
                R"(", "position": [)" + std::to_string(2 * i) + ", 0.5, 30]}";
        WriteScene("Uno",
                   R"({"name": "Spawner", "components": [{"type": "SpawnCajas",
            "TiempoDeSpawn": )" +
                       std::to_string(cada) + R"(, "SpawnPoints": [)" + refs("P", puntos) + R"(],
            "Cajas": [)" +
                       refs("C", cajas) + R"(]}], "children": [)" + hijos + "]}");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    }
    engine::Object& Caja(int i) { return *E().Find("C" + std::to_string(i)); }
    std::string Material(int i) { return Caja(i).GetComponent<engine::MeshRenderer>()->material->name; }
    engine::BoxCollider& Collider(int i) { return *Caja(i).GetComponent<engine::BoxCollider>(); }
    // Runs until that much game time has passed since the scene opened.
    void Hasta(double segundos) {
        while (E().time() < segundos - 1e-6) Frames(1);
    }
};

TEST_F(Oleadas, ABoxStillOnTheRoadGoesBackToItsPointKeepingItsTimeAndItsDarkLook) {
    Start(2, 1, 1, 3);
    Frames(1);
    EXPECT_EQ(Caja(0).parent(), nullptr);  // it left the spawner for the road
    Hasta(2.05);
    ASSERT_TRUE(Caja(0).activeInHierarchy());
    EXPECT_EQ(Caja(0).rotation(), engine::Quat::Identity());  // unturned, though the scene turned it
    EXPECT_TRUE(Collider(0).enabled());
    EXPECT_TRUE(Collider(0).isTrigger);
    Hasta(3.5);
    EXPECT_LT(Caja(0).position().z, 29.0f);  // it runs along its own backward axis
    Caja(0).SendMessage("Coliciono");
    EXPECT_EQ(Material(0), "Oscuro");
    // The second wave puts it back at its point, dark, its time running on.
    Hasta(4.05);
    EXPECT_GT(Caja(0).position().z, 29.9f);
    EXPECT_EQ(Material(0), "Oscuro");
    Hasta(5.0);
    EXPECT_TRUE(Caja(0).activeInHierarchy());
    Hasta(5.1);  // three seconds after it was first put on the road
    EXPECT_FALSE(Caja(0).activeInHierarchy());
    EXPECT_EQ(Material(0), "Claro");
    EXPECT_FALSE(Collider(0).enabled());
    EXPECT_FALSE(Collider(0).isTrigger);
    // The third wave: on the road again, taken or not, with a trigger that meets.
    Hasta(6.05);
    EXPECT_TRUE(Caja(0).activeInHierarchy());
    EXPECT_TRUE(Collider(0).enabled());
    EXPECT_TRUE(Collider(0).isTrigger);
    EXPECT_THAT(WarningLines(), ::testing::IsEmpty());
}

TEST_F(Oleadas, ABoxWithNoTimeLeavesTheRoadInTheStepThatPutsItThere) {
    Start(1, 1, 1, 0);
    Hasta(1.1);
    EXPECT_FALSE(Caja(0).activeInHierarchy());
    EXPECT_EQ(Caja(0).position(), (engine::Vec3{0, 0.5f, 30}));  // placed all the same
    EXPECT_FALSE(Collider(0).enabled());
    Hasta(2.1);
    EXPECT_FALSE(Caja(0).activeInHierarchy());
    EXPECT_THAT(WarningLines(), ::testing::IsEmpty());
}

TEST_F(Oleadas, FewerBoxesThanPointsFillsWhatItCanAndSaysSoOnce) {
    Start(1, 2, 4, 9, 0);
    Hasta(3.1);  // three waves
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Caja(i).activeInHierarchy()) << i;
        EXPECT_EQ(Caja(i).position(), (engine::Vec3{2.0f * static_cast<float>(i), 0.5f, 30})) << i;
    }
    const auto avisos = WarningLines();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_THAT(avisos[0], HasSubstr("'Spawner'"));
    EXPECT_THAT(avisos[0], HasSubstr("4 spawn points but 2 boxes"));
}

TEST_F(Oleadas, ASpawnTimeOfNoneOrLessMakesAWaveEverySecond) {
    for (const float cada : {0.0f, -3.0f}) {
        SCOPED_TRACE(cada);
        Start(cada, 1, 1, 0);
        int oleadas = 0;
        auto* caja = Caja(0).GetComponent<engine::MeshRenderer>();
        for (int f = 0; f < 3 * 60 + 30; ++f) {
            caja->material = nullptr;  // each wave's box gives it back on leaving
            Frames(1);
            oleadas += caja->material ? 1 : 0;
        }
        EXPECT_EQ(oleadas, 3);
        const auto avisos = WarningLines();
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_THAT(avisos[0], HasSubstr("TiempoDeSpawn"));
    }
}

}  // namespace
}  // namespace prueba
