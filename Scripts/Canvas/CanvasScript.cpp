#include "Scripts/Canvas/CanvasScript.h"

#include "Scripts/GameManager.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "engine/log.h"

#ifndef CINCO_POLITICA_PRIVACIDAD
#define CINCO_POLITICA_PRIVACIDAD "https://cincocarriles.example/privacidad"
#endif

engine::Slot<CanvasScript> CanvasScript::canvasScript;

void PonerTexto(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.get()) {
        l->text = text;
    } else {
        engine::Log::Error("A label the game writes is missing from the scene (text \"" + text + "\")");
    }
}

void Mostrar(const engine::Ref<engine::Object>& widget, bool visible) {
    if (auto* o = widget.get()) {
        o->SetActive(visible);
    } else {
        engine::Log::Error("A panel the game shows or hides is missing from the scene");
    }
}

const char* CanvasScript::DireccionPoliticaDePrivacidad() { return CINCO_POLITICA_PRIVACIDAD; }

void CanvasScript::Describe(engine::TypeBuilder<CanvasScript>& t) {
    t.slot(&canvasScript);
    t.field("PanelHUD", &CanvasScript::PanelHUD);
    t.field("BotonPausa", &CanvasScript::BotonPausa);
    t.field("PanelControles", &CanvasScript::PanelControles);
    t.field("PanelPausa", &CanvasScript::PanelPausa);
    t.field("FondoPausaOffline", &CanvasScript::FondoPausaOffline);
    t.field("MonedasText", &CanvasScript::MonedasText);
    t.field("MonedasGanadasPorHabilidadText", &CanvasScript::MonedasGanadasPorHabilidadText);
    t.field("BotonNitro", &CanvasScript::BotonNitro);
    t.field("HabilidadText", &CanvasScript::HabilidadText);
    t.field("ImagenHabilidades", &CanvasScript::ImagenHabilidades);
    t.field("BotonHabilidad", &CanvasScript::BotonHabilidad);
    t.field("ControlesEnemigosDesactovadosText", &CanvasScript::ControlesEnemigosDesactovadosText);
    t.field("EscudoText", &CanvasScript::EscudoText);
    t.field("ControlesBloqueadosPlayer", &CanvasScript::ControlesBloqueadosPlayer);
    t.field("ContadorBloquearText", &CanvasScript::ContadorBloquearText);
    t.field("DuracionBloquearControles", &CanvasScript::DuracionBloquearControles);
    t.field("ActivarDesactivarSonidoText", &CanvasScript::ActivarDesactivarSonidoText);
    t.field("ActivarDesactivarSonidoTextMenuPrincipal", &CanvasScript::ActivarDesactivarSonidoTextMenuPrincipal);
    t.field("BotonIniciarJuego", &CanvasScript::BotonIniciarJuego);
    t.field("CuadroAutoParaComprar", &CanvasScript::CuadroAutoParaComprar);
    t.field("AutoComprado", &CanvasScript::AutoComprado);
    t.field("ValorAutoText", &CanvasScript::ValorAutoText);
    t.field("TiendaMonedas", &CanvasScript::TiendaMonedas);
    t.field("MenuPrincipal", &CanvasScript::MenuPrincipal);
    t.field("SelectorAutos", &CanvasScript::SelectorAutos);
    t.field("PanelIniciandoSesion", &CanvasScript::PanelIniciandoSesion);
    t.field("TextoConexion", &CanvasScript::TextoConexion);
    t.field("PanelCarreraComienza", &CanvasScript::PanelCarreraComienza);
    t.field("ContadorInicioCarrera", &CanvasScript::ContadorInicioCarrera);
    t.field("Bola1", &CanvasScript::Bola1);
    t.field("Bola2", &CanvasScript::Bola2);
    t.field("HabilidadDisponible", &CanvasScript::HabilidadDisponible);
    t.field("PanelSeleccionarNickName", &CanvasScript::PanelSeleccionarNickName);
    t.field("NickNameText", &CanvasScript::NickNameText);
    t.field("ConfirmarNickName", &CanvasScript::ConfirmarNickName);
    t.field("ExperienciaFaltanteText", &CanvasScript::ExperienciaFaltanteText);
    t.field("NivelPlayerText1", &CanvasScript::NivelPlayerText1);
    t.field("NivelPlayerText2", &CanvasScript::NivelPlayerText2);
    t.field("NivelPlayerText3", &CanvasScript::NivelPlayerText3);
    t.field("NivelPlayerText3Detallado", &CanvasScript::NivelPlayerText3Detallado);
    t.field("ApodoPlayer1Text", &CanvasScript::ApodoPlayer1Text);
    t.field("ApodoPlayer2Text", &CanvasScript::ApodoPlayer2Text);
    t.field("ApodoPlayer3Text", &CanvasScript::ApodoPlayer3Text);
    t.field("TextosParaNombres", &CanvasScript::TextosParaNombres);
    t.field("NombreSelecciobadoFinalPlayer", &CanvasScript::NombreSelecciobadoFinalPlayer);
    t.field("PanelNombreRivales", &CanvasScript::PanelNombreRivales);
    t.field("NombreRivalText", &CanvasScript::NombreRivalText);
    t.field("NombreRivalImagenCuadro", &CanvasScript::NombreRivalImagenCuadro);
    t.field("PanelFinDeCarrera", &CanvasScript::PanelFinDeCarrera);
    t.field("TextoGanadorDeCarreraText", &CanvasScript::TextoGanadorDeCarreraText);
    t.field("TituloFinDeCarreraText", &CanvasScript::TituloFinDeCarreraText);
    t.field("DescripcionDePuntosMonedasGanadasText", &CanvasScript::DescripcionDePuntosMonedasGanadasText);
    t.field("NivelesEnemigos", &CanvasScript::NivelesEnemigos);
    t.field("ContadorMetrosMetaText", &CanvasScript::ContadorMetrosMetaText);
    t.field("ValorAutos", &CanvasScript::ValorAutos);
    t.field("PalomaComprado", &CanvasScript::PalomaComprado);
    t.field("PanelConexionInterrumpida", &CanvasScript::PanelConexionInterrumpida);
    t.field("SePerdioLaConexion", &CanvasScript::SePerdioLaConexion);
    t.field("PanelDebesEstarConectado", &CanvasScript::PanelDebesEstarConectado);
    t.field("BotonComprarQuitarAnuncios", &CanvasScript::BotonComprarQuitarAnuncios);
    t.field("TextoEliminarAnuncios", &CanvasScript::TextoEliminarAnuncios);
    t.field("Recompensa", &CanvasScript::Recompensa);
    t.field("BotonVerAnuncio", &CanvasScript::BotonVerAnuncio);
    t.field("TextoVerAnuncio", &CanvasScript::TextoVerAnuncio);
    // Run-time state, shown in the dump.
    t.field("MenuPrincipalBool", &CanvasScript::MenuPrincipalBool);
    t.field("SelectorAutosBool", &CanvasScript::SelectorAutosBool);

    t.method("ActivarTiendaMonedas", &CanvasScript::ActivarTiendaMonedas);
    t.method("DesactivarTiendaMonedas", &CanvasScript::DesactivarTiendaMonedas);
    t.method("AbrirURL", &CanvasScript::AbrirURL);
    t.method("GMBorrarPartida", &CanvasScript::GMBorrarPartida);
    t.method("NickNamesScriptAsignarNombresAleatorios", &CanvasScript::NickNamesScriptAsignarNombresAleatorios);
}

void CanvasScript::OnCreate() { canvasScript = this; }

void CanvasScript::ActivarTiendaMonedas() {
    // The selector is tested after the main menu has been handled.
    if (MenuPrincipal && MenuPrincipal->activeInHierarchy()) {
        Mostrar(TiendaMonedas, true);
        Mostrar(MenuPrincipal, false);
        MenuPrincipalBool = true;
    }
    if (SelectorAutos && SelectorAutos->activeInHierarchy()) {
        Mostrar(TiendaMonedas, true);
        Mostrar(SelectorAutos, false);
        SelectorAutosBool = true;
    }
}

void CanvasScript::DesactivarTiendaMonedas() {
    if (MenuPrincipalBool) {
        Mostrar(MenuPrincipal, true);
        Mostrar(TiendaMonedas, false);
    }
    if (SelectorAutosBool) {
        Mostrar(SelectorAutos, true);
        Mostrar(TiendaMonedas, false);
    }
    MenuPrincipalBool = false;
    SelectorAutosBool = false;
}

void CanvasScript::AbrirURL() {
    engine::LinkOpener* links = engine::Motor().services().links;
    if (!links || !links->Open(DireccionPoliticaDePrivacidad()))
        engine::Log::Warning(std::string("The privacy policy could not be opened: ") + DireccionPoliticaDePrivacidad());
}

void CanvasScript::GMBorrarPartida() {
    if (auto* gm = GameManager::gameManager.get()) gm->BorrarPartida();
}

void CanvasScript::NickNamesScriptAsignarNombresAleatorios() {
    if (auto* nombres = NickNamesScript::nickNamesScript.get()) nombres->AsignarNombresAleatorios();
}
