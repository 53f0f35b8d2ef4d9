// SPDX-License-Identifier: MIT
#pragma once
// The player's car: five fixed lanes, a smooth slide from lane to lane, a slight sway
// forwards and backwards, the chosen body, and the nickname above it.
#include <array>
#include <vector>

#include "Scripts/AutoDeCarriles.h"
#include "engine/engine.h"
#include "engine/ui.h"

class PlayerController : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<PlayerController> playerController;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

private:
    engine::Ref<engine::Object> CamPoint;

public:
    float VelocidadDeMovimiento = 0.2f;  // seconds a lane change takes
    std::int32_t posicionInicial = 2;

private:
    AutoDeCarriles carro;  // lanes, sway and the count of the blinks

public:
    engine::Ref<engine::Object> HurtBox;
    engine::Ref<engine::Object> EfectoHumo;
    engine::Ref<engine::Object> Escudo;
    std::vector<engine::Ref<engine::Object>> PartesEscudo;
    float TiempoDuracionEscudo = 0;
    std::vector<engine::Template> NumeroDeAuto;
    engine::Ref<engine::Object> AutoInstanciado;
    engine::Ref<engine::Label3D> NombreJugadorText;
    // With reduced flashing nothing blinks: the car (or the shield) stays in sight and
    // these steady rings on the road show for the length of the blink instead.
    engine::Ref<engine::Object> MarcaGolpe;
    engine::Ref<engine::Object> MarcaFinEscudo;

private:
    engine::RoutineHandle EscudoCoroutine;
    engine::RoutineHandle ParpadeoEscudoCoroutine;

public:
    static constexpr std::array<float, 5> kCarriles = AutoDeCarriles::kCarriles;

    static void Describe(engine::TypeBuilder<PlayerController>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void IniciarNuevaOscilacion();
    void OscilarEnEjeZ();
    void DefinirCarroceria(std::int32_t NumeroCarroceria);
    void MoverIzquerda();
    void MoverDerecha();
    engine::Routine MoverASuavemente(engine::Vec3 objetivo);
    void TeleportAlDespausar();

    // Hits and the shield.
    void PlayerComprobarChoque();
    void ParpaderoPorChoque();
    engine::Routine Parpadero();
    engine::Routine ActivarExplosionHumo();
    void ActivarEscudo();
    void DetenerEscudo();
    engine::Routine TiempoActivarEscudo();
    engine::Routine ParpadeoEscudoDesactivar();

    // An item box taken: the ability drawn, by how far the rivals have got ahead.
    void DefinirContenidoCaja();

private:
    engine::Routine Parpadear(bool escudo);

public:
    static constexpr float kPasoParpadeo = AutoDeCarriles::kPasoParpadeo;
    static constexpr float kDuracionHumo = AutoDeCarriles::kDuracionHumo;
    static constexpr std::int32_t kUltimoParpadeo = AutoDeCarriles::kUltimoParpadeo;

    std::int32_t carril() const { return carro.posicionActual; }
};
