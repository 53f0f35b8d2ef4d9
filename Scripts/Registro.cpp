// SPDX-License-Identifier: MIT
#include "Scripts/Registro.h"

#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Canvas/AvisoEnPantalla.h"
#include "Scripts/Canvas/AvisoPartidaDanada.h"
#include "Scripts/Canvas/EleccionActual.h"
#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Bandera/BanderaManager.h"
#include "Scripts/Bandera/BanderaScript.h"
#include "Scripts/AutosGirando/MarcoAutoMostrado.h"
#include "Scripts/Caja/CajaScript.h"
#include "Scripts/Caja/DeteccionCajaScript.h"
#include "Scripts/Caja/SpawnCajas.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Canvas/FadeIntroScript.h"
#include "Scripts/Canvas/FadeScript.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/Canvas/PaginaControles.h"
#include "Scripts/Canvas/Volumen.h"
#include "Scripts/Cameras/CMVirtualCamera.h"
#include "Scripts/DesactivarObjeto/DesactivarObjetoScript.h"
#include "Scripts/NoParent/NoParentScript.h"
#include "Scripts/Obstaculos/MovimientoObstaculo.h"
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/Player/EscudoScript.h"
#include "Scripts/Player/HurtPlayer.h"
#include "Scripts/Player/LlamasNitro.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesHurtBox.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/SoundsManager/Motores.h"
#include "Scripts/SoundsManager/Musica.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/GameManager.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/Objetos/MoverProp.h"
#include "Scripts/Objetos/PropsManager.h"
#include "Scripts/Objetos/PropsPrincipales.h"
#include "Scripts/Objetos/SpawnProps.h"
#include "Scripts/Posiciones/LugarEnCarrera.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Posiciones/PosicionDeRivalesScript.h"
#include "Scripts/VerificarConexionInternet/CheckInternetConnection.h"
#include "Scripts/VerificarConexionInternet/VerificarConexionInternetScript.h"
#include "engine/builtin.h"

namespace {

// Enters the engine's own components and then the game's in one registry, tying each class to a
// text name. RegistrarComponentesDelJuego hands this function to RegisterOnce instead of calling
// it, so however many games start, the list is gone through once. The class is a template
// argument, so its full definition has to be included above.
void Registrar() {
    engine::RegisterEngineComponents();
    // Nothing ties the text to the type. Renaming the class alone leaves the scenes working, while
    // changing the text cuts off every scene file that still uses the old name.
    engine::Registry::Register<GameManager>("GameManager");
    engine::Registry::Register<Motores>("Motores");
    engine::Registry::Register<Musica>("Musica");
    engine::Registry::Register<CargarYGuardar>("CargarYGuardar");
    engine::Registry::Register<CanvasScript>("CanvasScript");
    engine::Registry::Register<FadeIntroScript>("FadeIntroScript");
    engine::Registry::Register<AvisoEnPantalla>("AvisoEnPantalla");
    engine::Registry::Register<AvisoPartidaDanada>("AvisoPartidaDanada");
    engine::Registry::Register<EleccionActual>("EleccionActual");
    engine::Registry::Register<FadeScript>("FadeScript");
    engine::Registry::Register<PaginaControles>("PaginaControles");
    engine::Registry::Register<Volumen>("Volumen");
    engine::Registry::Register<NitroUIScript>("NitroUIScript");
    engine::Registry::Register<CMVirtualCamera>("CMVirtualCamera");
    engine::Registry::Register<NickNamesScript>("NickNamesScript");
    engine::Registry::Register<AutosGirandoScript>("AutosGirandoScript");
    engine::Registry::Register<MarcoAutoMostrado>("MarcoAutoMostrado");
    engine::Registry::Register<PlayerController>("PlayerController");
    engine::Registry::Register<RivalesManager>("RivalesManager");
    // RivalesManager, RivalesHurtBox and the place markers look this driver up by type, not by
    // this text. A spawned rival without it is logged and passed over, so it gets neither a staged
    // arrival nor a nitro.
    engine::Registry::Register<RivalesScript>("RivalesScript");
    // Its Describe is empty, so it offers no fields to set, but it still has to be entered here
    // for a scene to put it on a car.
    engine::Registry::Register<RivalesHurtBox>("RivalesHurtBox");
    engine::Registry::Register<SoundsManager>("SoundsManager");
    // This class and the next have no include of their own name above; they arrive through another
    // header. An include that looks spare by its name may therefore still be needed.
    engine::Registry::Register<SoundsManagerRivales>("SoundsManagerRivales");
    engine::Registry::Register<SoundManagerUI>("SoundManagerUI");
    engine::Registry::Register<DesactivarObjetoScript>("DesactivarObjetoScript");
    // Like the two sound classes above, it has no include of its own name.
    engine::Registry::Register<DeshabilitarObjeto>("DeshabilitarObjeto");
    engine::Registry::Register<NoParentScript>("NoParentScript");
    engine::Registry::Register<SpawnObstaculos>("SpawnObstaculos");
    engine::Registry::Register<MovimientoObstaculo>("MovimientoObstaculo");
    engine::Registry::Register<HurtPlayer>("HurtPlayer");
    engine::Registry::Register<LlamasNitro>("LlamasNitro");
    engine::Registry::Register<EscudoScript>("EscudoScript");
    engine::Registry::Register<BanderaManager>("BanderaManager");
    engine::Registry::Register<BanderaScript>("BanderaScript");
    // Reached in two ways: markers search upward from their own object, while RivalesManager uses
    // the per-game slot to lower the highest place by one at a player's nitro.
    engine::Registry::Register<PosicionDeRivalesManager>("PosicionDeRivalesManager");
    engine::Registry::Register<LugarEnCarrera>("LugarEnCarrera");
    // One entry serves all the markers; they differ by their NumeroDeLugar field, which stays 0
    // unless it is set.
    engine::Registry::Register<PosicionDeRivalesScript>("PosicionDeRivalesScript");
    engine::Registry::Register<SpawnProps>("SpawnProps");
    engine::Registry::Register<MoverProp>("MoverProp");
    engine::Registry::Register<PropsPrincipales>("PropsPrincipales");
    engine::Registry::Register<PropsManager>("PropsManager");
    engine::Registry::Register<InterstitialAdMob>("InterstitialAdMob");
    engine::Registry::Register<RewardedAdMob>("RewardedAdMob");
    engine::Registry::Register<VerificarConexionInternetScript>("VerificarConexionInternetScript");
    engine::Registry::Register<CheckInternetConnection>("CheckInternetConnection");
    // A rival touching an object tagged Caja sends it the message "Coliciono" by name, so the
    // compiler won't notice if the method that answers it is renamed.
    engine::Registry::Register<SpawnCajas>("SpawnCajas");
    engine::Registry::Register<CajaScript>("CajaScript");
    // A new component needs its line in this list as well as its include. Without the line it
    // still compiles, but scene files cannot name it.
    engine::Registry::Register<DeteccionCajaScript>("DeteccionCajaScript");
}

}  // namespace

// Call it before loading a scene that names these classes. Registrar is local to this source file,
// so other code reaches the list through here.
void RegistrarComponentesDelJuego() {
    // Games on several threads start at once: the classes are entered once a process.
    engine::Registry::RegisterOnce(Registrar);
}
