// SPDX-License-Identifier: MIT
// The place markers: how far ahead the rivals have got.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Registro.h"
#include "Scripts/Rivales/RivalesScript.h"

namespace prueba {
namespace {

// The zones of the markers numbered `numeros`, each 10 units along the road per number.
std::string Zonas(std::initializer_list<int> numeros) {
    std::string zonas;
    for (int n : numeros)
        zonas += std::string(zonas.empty() ? "" : ",") + R"({"name": "Lugar)" + std::to_string(n) +
            R"(", "position": [0, 0, )" + std::to_string(10 * n) + R"(], "components": [
                   {"type": "PosicionDeRivalesScript", "NumeroDeLugar": )" +
            std::to_string(n) + R"(},
                   {"type": "BoxCollider", "size": [10, 2, 4], "isTrigger": true}]})";
    return zonas;
}

class Marcadores : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
    }
    // The manager two levels above the markers, which find it by walking up; a rival
    // with its real driver, and a box, both out of every zone.
    void Cargar() {
        WriteScene("Uno",
                   R"({"name": "Posiciones", "components": [{"type": "PosicionDeRivalesManager"}],
                              "children": [{"name": "Zonas", "children": [)" +
                       Zonas({-1, 0, 2, 5}) + R"(]}]},
          {"name": "Rival", "tag": "Rival", "position": [0, 0, 100],
           "components": [{"type": "BoxCollider"}, {"type": "RivalesScript"}]},
          {"name": "Caja", "tag": "Caja", "position": [0, 0, 100], "components": [{"type": "BoxCollider"}]})");
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        Frames(1);
    }
    // Puts the object in the zone of marker n (100: out of all of them) for a frame.
    void Entrar(const char* nombre, int n) {
        E().Find(nombre)->SetPosition({0, 0, 10.0f * static_cast<float>(n)});
        Frames(1);
    }
    std::int32_t MasAlto() { return PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto; }
    RivalesScript& Rival() { return *E().Find("Rival")->GetComponent<RivalesScript>(); }
};

TEST_F(Marcadores, OnlyRisingMarksCountAndAZoneTooFarAheadTakesTheNitroInstead) {
    Cargar();
    struct Paso {
        const char* quien;
        int zona;
        int masAlto;  // the manager afterwards
        int lugar;    // what the rival remembers
        bool atras;   // the rival glides back
    };
    const Paso pasos[] = {
        {"Rival", 0, 0, 0, false},   {"Rival", 2, 2, 2, false},
        {"Rival", 0, 2, 0, false},                               // a lower marker does not lower the mark
        {"Rival", 5, 2, 0, true},                                // too far ahead: no mark, its nitro is taken
        {"Caja", 2, 2, 0, false},                                // only rivals count
        {"Rival", 100, 2, 0, false}, {"Rival", 2, 2, 2, false},  // entering the same number again keeps it
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string(p.quien) + " into " + std::to_string(p.zona));
        Entrar(p.quien, p.zona);
        EXPECT_EQ(MasAlto(), p.masAlto);
        EXPECT_EQ(Rival().NumeroDeLugarEnElQueVa, p.lugar);
        // The rival's pull-back lasts a second; once it is over, the rival is where it
        // would otherwise be, or 4 units behind.
        const float z = Rival().object().position().z;
        Frames(61);
        EXPECT_NEAR(Rival().object().position().z, p.atras ? z - 4 : z, 0.35f);
    }
}

TEST_F(Marcadores, AfterTheNitroHasPushedTheMarkBelowZeroMarkerZeroRaisesItAgain) {
    Cargar();
    PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto = -1;
    Entrar("Rival", -1);
    EXPECT_EQ(MasAlto(), -1);
    Entrar("Rival", 0);
    EXPECT_EQ(MasAlto(), 0);
}

// A marker with no manager above it, and a car tagged as a rival with no driver: each
// is named in an error line, and the rest of the report still happens.
TEST_F(Marcadores, AMissingManagerOrDriverIsNamedAndTheRestGoesOn) {
    WriteScene("Uno", R"({"name": "Sueltos", "children": [)" + Zonas({2, 5}) + R"(]},
      {"name": "Cascaron", "tag": "Rival", "position": [0, 0, 100], "components": [{"type": "BoxCollider"}]},
      {"name": "Rival", "tag": "Rival", "position": [0, 0, 100],
       "components": [{"type": "BoxCollider"}, {"type": "RivalesScript"}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    Frames(1);
    E().log().Take();
    Entrar("Rival", 2);
    EXPECT_EQ(Rival().NumeroDeLugarEnElQueVa, 2);
    EXPECT_THAT(ErrorLines(),
                ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr("'Lugar2'"),
                                                        ::testing::HasSubstr("PosicionDeRivalesManager"))));
    for (const int zona : {2, 5}) {
        SCOPED_TRACE(zona);
        Entrar("Cascaron", 100);
        Entrar("Cascaron", zona);
        EXPECT_THAT(ErrorLines(),
                    ::testing::Contains(
                        ::testing::AllOf(::testing::HasSubstr("'Cascaron'"), ::testing::HasSubstr("RivalesScript"))));
    }
}

}  // namespace
}  // namespace prueba
