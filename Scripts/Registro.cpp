#include "Scripts/Registro.h"

#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/DesactivarObjeto/DesactivarObjetoScript.h"
#include "Scripts/NoParent/NoParentScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/GameManager.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/VerificarConexionInternet/CheckInternetConnection.h"
#include "Scripts/VerificarConexionInternet/VerificarConexionInternetScript.h"
#include "engine/builtin.h"

void RegistrarComponentesDelJuego() {
    engine::RegisterEngineComponents();
    engine::Registry::Register<GameManager>("GameManager");
    engine::Registry::Register<CargarYGuardar>("CargarYGuardar");
    engine::Registry::Register<CanvasScript>("CanvasScript");
    engine::Registry::Register<NickNamesScript>("NickNamesScript");
    engine::Registry::Register<AutosGirandoScript>("AutosGirandoScript");
    engine::Registry::Register<PlayerController>("PlayerController");
    engine::Registry::Register<SoundsManager>("SoundsManager");
    engine::Registry::Register<SoundsManagerRivales>("SoundsManagerRivales");
    engine::Registry::Register<SoundManagerUI>("SoundManagerUI");
    engine::Registry::Register<DesactivarObjetoScript>("DesactivarObjetoScript");
    engine::Registry::Register<DeshabilitarObjeto>("DeshabilitarObjeto");
    engine::Registry::Register<NoParentScript>("NoParentScript");
    engine::Registry::Register<VerificarConexionInternetScript>("VerificarConexionInternetScript");
    engine::Registry::Register<CheckInternetConnection>("CheckInternetConnection");
}
