// SPDX-License-Identifier: MIT
#pragma once
// The driver of one computer rival: its own five lanes, a slow sway along the road, a
// glide one lane over to dodge an obstacle, a nitro on a timer, item boxes whose ability
// it uses after a short delay, its shield, the blink after a hit, its name above the car,
// and the end of its race at the flag.
#include <array>
#include <string>
#include <vector>

#include "Scripts/AutoDeCarriles.h"
#include "Scripts/Caja/Habilidades.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui.h"

class RivalesScript : public engine::Component {
    using Objeto = engine::Ref<engine::Object>;

    engine::Ref<engine::BoxCollider> boxCollider;

public:
    bool EsOnline = false;
    bool moviendose = false;
    float VelocidadDeMovimiento = 0;  // seconds a lane glide takes
    std::int32_t posicionInicial = 0;
    float PosicionY = 0;

private:
    AutoDeCarriles carro;  // lanes, sway and the count shared by the hit blink and the shield's

public:
    float TiempoRecargaNitro = 10;  // seconds to the next timed nitro
    Objeto Partes;
    Objeto HurtBox;
    Objeto Escudo;
    Objeto EfectoHumo;
    std::vector<Objeto> PartesEscudo;
    bool EscudoActivo = false;
    engine::Ref<engine::Label3D> NombreENRival;

private:
    engine::RoutineHandle moverZSuavementeCoroutine;
    bool isMoving = false;  // nothing sets it, so the nitro glides are never held back

public:
    std::int32_t TipoDeHabilidad = 0;         // the last raw draw of a box
    std::int32_t NumeroDeLugarEnElQueVa = 0;  // the last place marker entered

private:
    engine::RoutineHandle EscudoCoroutine;

public:
    float TiempoDuracionEscudo = 0;

    static void Describe(engine::TypeBuilder<RivalesScript>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTrigger(engine::BoxCollider& other) override;

    void OscilarEnEjeZ();
    void IniciarNuevaOscilacion();
    void DefinirNombre(std::string Nombre);
    void ActivarPartesVisibles();
    void IniciarScriptRival();

    engine::Routine MoverASuavemente(engine::Vec3 objetivo);
    engine::Routine DesactivarYReactivarCollider();
    engine::Routine TiempoParaNitro();

    void Nitro();
    void DesNitro();
    void DesnitroPorIrMuyAdelnate();
    engine::Routine MoverZSuavemente(float destinoZ);

    void Dano();
    void ParpaderoPorChoque();
    engine::Routine Parpadero();
    engine::Routine ActivarExplosionHumo();

    void DefinirContenidoCaja();
    // The ability a box's draw `r` gives at the last marker `lugar`.
    static habilidades::Codigo HabilidadPorSorteo(std::int32_t lugar, std::int32_t r);
    engine::Routine TiempoUsarHabilidadRival(habilidades::Codigo Tipo);
    void ActivarEscudo();
    engine::Routine TiempoActivarEscudo();

    void DesactivarColisionesFinDeCarrera();

    std::int32_t carril() const { return carro.posicionActual; }
};
