// The place markers: how far ahead the rivals have got.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/rival_de_prueba.h"

#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Registro.h"

namespace prueba {
namespace {

class Marcadores : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProcesoNuevo();
        RegistrarComponentesDelJuego();
        engine::Registry::Register<RivalDePrueba>("RivalDePrueba");
        // The manager sits above the markers, which report to it by a message upwards.
        std::string zonas;
        for (int n : {-1, 0, 2, 5})
            zonas += std::string(zonas.empty() ? "" : ",") + R"({"name": "Lugar)" + std::to_string(n) +
                     R"(", "position": [0, 0, )" + std::to_string(10 * n) + R"(], "components": [
                       {"type": "PosicionDeRivalesScript", "NumeroDeLugar": )" + std::to_string(n) + R"(},
                       {"type": "BoxCollider", "size": [10, 2, 4], "isTrigger": true}]})";
        WriteScene("Uno", R"({"name": "Posiciones", "components": [{"type": "PosicionDeRivalesManager"}],
                              "children": [)" + zonas + R"(]},
          {"name": "Rival", "tag": "Rival", "position": [0, 0, 100],
           "components": [{"type": "BoxCollider"}, {"type": "RivalDePrueba"}]},
          {"name": "Caja", "tag": "Caja", "position": [0, 0, 100], "components": [{"type": "BoxCollider"}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
    }
    // Puts the object in the zone of marker n (100: out of all of them) for a frame.
    void Entrar(const char* nombre, int n) {
        E().Find(nombre)->SetPosition({0, 0, 10.0f * static_cast<float>(n)});
        Frames(1);
    }
    std::int32_t MasAlto() { return PosicionDeRivalesManager::posicionDeRivalesManager->NumeroDeLugarMasAlto; }
    RivalDePrueba& Rival() { return *E().Find("Rival")->GetComponent<RivalDePrueba>(); }
};

TEST_F(Marcadores, OnlyRisingMarksCountAndAZoneTooFarAheadTakesTheNitroInstead) {
    struct Paso {
        const char* quien;
        int zona;
        int masAlto;  // the manager afterwards
        int lugar;    // what the rival remembers
        int desnitros;
    };
    const Paso pasos[] = {
        {"Rival", 0, 0, 0, 0},
        {"Rival", 2, 2, 2, 0},
        {"Rival", 0, 2, 0, 0},      // a lower marker does not lower the mark
        {"Rival", 5, 2, 0, 1},      // too far ahead: no mark, its nitro is taken
        {"Caja", 2, 2, 0, 1},       // only rivals count
        {"Rival", 100, 2, 0, 1},
        {"Rival", 2, 2, 2, 1},      // entering the same number again keeps it
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string(p.quien) + " into " + std::to_string(p.zona));
        Entrar(p.quien, p.zona);
        EXPECT_EQ(MasAlto(), p.masAlto);
        EXPECT_EQ(Rival().NumeroDeLugarEnElQueVa, p.lugar);
        EXPECT_EQ(Rival().desnitros, p.desnitros);
    }
}

TEST_F(Marcadores, AfterTheNitroHasPushedTheMarkBelowZeroMarkerZeroRaisesItAgain) {
    PosicionDeRivalesManager::posicionDeRivalesManager->NumeroDeLugarMasAlto = -1;
    Entrar("Rival", -1);
    EXPECT_EQ(MasAlto(), -1);
    Entrar("Rival", 0);
    EXPECT_EQ(MasAlto(), 0);
}

}  // namespace
}  // namespace prueba
