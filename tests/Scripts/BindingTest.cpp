// SPDX-License-Identifier: MIT
// Every call by name of the game resolves: the bindings of every scene and template in
// data/, and every request of the code, reach a class built with that operation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Pedidos.h"
#include "Scripts/Registro.h"
#include "app/runner/game.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "tests/support/game_fixture.h"

namespace prueba {
namespace {

using engine::Binding;
using pedidos::Forma;
using pedidos::Llamada;
using pedidos::Resultado;
using ::testing::HasSubstr;

// One binding found in a file, and where.
struct Enlace {
    // Built by Juntar as file, object path, type and field, for example "scenes/Menu.json: 'path'
    // Type.field", with "[2]" added for the third element of an array field. Problemas puts it in
    // front of each message.
    std::string donde;
    // Points into the component itself and owns nothing, so it is valid only while that object
    // lives in the engine. Writing through it changes the loaded scene, which is how the broken
    // cases are made.
    Binding* binding;
};

// Every field of kind Binding of every component below `o`, a button's or any other's.
void Juntar(engine::Object* o, const std::string& archivo, std::vector<Enlace>& out) {
    // The walk goes by each component's field table rather than by known classes, so a new
    // component type with a Binding field is covered without a change here.
    for (const auto& c : o->components()) {
        for (const engine::FieldInfo& f : c->type().fields) {
            if (f.type.kind != engine::FieldKind::Binding) continue;
            void* p = f.address(c.get());
            const std::string donde = archivo + ": '" + o->Path() + "' " + c->type().name + "." + f.name;
            if (!f.type.array) {
                out.push_back({donde, static_cast<Binding*>(p)});
                continue;
            }
            // For an array field `p` is the address of the whole array, so its size and elements
            // are read through the field's own accessors. An empty array adds nothing.
            for (std::size_t i = 0; i < f.array.size(p); ++i)
                out.push_back({donde + "[" + std::to_string(i) + "]", static_cast<Binding*>(f.array.element(p, i))});
        }
    }
    for (engine::Object* child : o->children()) Juntar(child, archivo, out);
}

// Puts a binding in the same form as the code's own requests, so that both go through
// pedidos::Resolver. Only the kind of the argument is passed on, not its value.
Llamada ComoLlamada(const Binding& b) {
    return {b.component, b.operation, Forma::Operacion, engine::KindOf(b.argument)};
}

// What is wrong with a binding; empty when nothing is.
std::string Problema(const Binding& b) {
    // The checks run from the name to the object, and only the first fault is returned: class,
    // operation and argument kind, then the target, then the component on that target.
    const Llamada llamada = ComoLlamada(b);
    const Resultado r = pedidos::Resolver(llamada);
    if (r != Resultado::Hecho) return pedidos::Explicar(llamada, r);
    engine::Object* target = b.target.get();
    if (!target) return "its target is missing";
    // A class with no entry in the registry skips this check, since there is no component type to
    // look for on the target.
    if (const engine::TypeInfo* type = engine::Registry::Find(b.component); type && !target->GetComponent(*type))
        return "'" + target->Path() + "' has no " + b.component;
    return {};
}

// Keeps the order of `enlaces` and leaves out those that resolve, so an empty result means that
// all of them do.
std::vector<std::string> Problemas(const std::vector<Enlace>& enlaces) {
    std::vector<std::string> out;
    for (const Enlace& e : enlaces)
        if (std::string p = Problema(*e.binding); !p.empty()) out.push_back(e.donde + ": " + p);
    return out;
}

class Enlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any loading or lookup, because Problema and the tests find the game's
        // classes by name in engine::Registry.
        RegistrarComponentesDelJuego();
        std::string error;
        auto project = engine::Project::Load(app::AssetsFolder(""), error);
        ASSERT_TRUE(project) << error;
        // Copied out before the project is moved into the engine on the next line.
        data_ = project->dataDir;
        engine_ = std::make_unique<engine::Engine>(std::move(*project));
        engine_->log().SetEcho(false);
    }

    // The objects of a file of data/ ("scenes/Menu.json"), built without running a step.
    std::vector<engine::Object*> Cargar(const std::filesystem::path& archivo) {
        engine::SceneLoader loader(*engine_);
        std::string error;
        const std::string nombre = archivo.stem().string();
        std::vector<engine::Object*> roots;
        // The parent folder picks the loader: a template gives one root, while a scene is parsed
        // first and then staged into as many roots as it has.
        if (archivo.parent_path().filename() == "templates") {
            engine::Object* root = loader.LoadTemplate(nombre, error);
            if (root) roots.push_back(root);
        } else if (auto j = loader.ParseScene(nombre, error)) {
            loader.Stage(*j, roots, error);
        }
        // Not fatal, so a file that fails to load is reported and the walk goes on to the next
        // one.
        EXPECT_FALSE(roots.empty()) << error;
        return roots;
    }
    // Every binding of every scene and template in data/.
    std::vector<Enlace> Todos() {
        std::vector<Enlace> out;
        for (const char* carpeta : {"scenes", "templates"})
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data_) / carpeta)) {
                if (entry.path().extension() != ".json") continue;
                const std::string archivo = std::string(carpeta) + "/" + entry.path().filename().string();
                // The files are all loaded into the one engine and stay there, which keeps the
                // collected pointers valid. Directory order is unspecified, so nothing may depend
                // on the order of the result.
                for (engine::Object* root : Cargar(entry.path())) Juntar(root, archivo, out);
            }
        return out;
    }
    // Each call builds the scene anew, so a change made through an earlier result does not show in
    // the next.
    std::vector<Enlace> DeLaEscena(const std::string& nombre) {
        std::vector<Enlace> out;
        for (engine::Object* root : Cargar(std::filesystem::path(data_) / "scenes" / (nombre + ".json")))
            Juntar(root, "scenes/" + nombre + ".json", out);
        return out;
    }

    std::string data_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(Enlaces, EveryBindingOfEverySceneAndTemplateResolves) {
    const std::vector<Enlace> enlaces = Todos();
    EXPECT_THAT(Problemas(enlaces), ::testing::IsEmpty());
    // The walk reaches the buttons of both scenes.
    std::set<std::string> vistos;
    // Guards against an empty pass: if the walk found no bindings, the check above would succeed
    // without testing anything.
    for (const Enlace& e : enlaces) vistos.insert(e.binding->component + "." + e.binding->operation);
    for (const char* llamada : {"CanvasScript.GMIniciarJuego", "NickNamesScript.GuardarNombreSeleccionado",
                                "CanvasScript.PlayerControllerMoverDerecha", "CanvasScript.UsarHabilidad",
                                "Object.SetActive", "Button.SetInteractable"})
        EXPECT_TRUE(vistos.count(llamada)) << llamada;
}

TEST_F(Enlaces, EveryRequestOfTheCodeResolves) {
    // The cast relies on the values of Pedido running from 0 to kCuantosPedidos - 1 without gaps.
    for (int i = 0; i < pedidos::kCuantosPedidos; ++i) {
        const Llamada llamada = pedidos::Describir(static_cast<pedidos::Pedido>(i));
        SCOPED_TRACE(std::string(llamada.clase) + "." + std::string(llamada.nombre));
        const Resultado r = pedidos::Resolver(llamada);
        EXPECT_EQ(r, Resultado::Hecho) << pedidos::Explicar(llamada, r);
        // A request reaches a built class through its instance slot; a delayed call is
        // the caller's own.
        const engine::TypeInfo* type = engine::Registry::Find(llamada.clase);
        if (type && llamada.forma != Forma::Retrasada) { EXPECT_TRUE(type->slot) << "no instance slot"; }
    }
}

// A broken copy of the menu, changed in memory: each fault is caught, and named.
TEST_F(Enlaces, ABrokenBindingIsCaughtAndNamed) {
    struct Case {
        const char* what;
        // Changes the binding in place, inside the loaded scene.
        std::function<void(Binding&)> romper;
        const char* message;
    };
    const Case cases[] = {
        {"an operation no class has", [](Binding& b) { b.operation = "GMIniciarJuegoo"; },
         "CanvasScript has no operation of that name"},
        {"a class that nothing registers", [](Binding& b) { b.component = "CanvasScritp"; },
         "there is no class CanvasScritp"},
        {"an argument the operation does not take",
         [](Binding& b) {
             b.operation = "GMCambiarLosGraficos";
             b.argument = std::string("alto");
         },
         "CanvasScript.GMCambiarLosGraficos with text, which it does not take"},
        {"a class with an operation it does not have",
         [](Binding& b) {
             // Class and operation are changed together: the class is a registered one, so the
             // fault lies in the operation alone.
             b.component = "RivalesManager";
             b.operation = "AparecerPartesAuto";
         },
         "RivalesManager has no operation of that name"},
        {"a target without the class",
         [](Binding& b) {
             // This pair resolves by name, so it gets past Resolver and fails only at the last
             // check, on the target's components.
             b.component = "NickNamesScript";
             b.operation = "AsignarNombresAleatorios";
         },
         "'Canvas' has no NickNamesScript"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Enlace> enlaces = DeLaEscena("Menu");
        // The untouched scene must have no problems, or the single one expected below could not be
        // put down to the change.
        ASSERT_THAT(Problemas(enlaces), ::testing::IsEmpty());
        auto it = std::find_if(enlaces.begin(), enlaces.end(), [](const Enlace& e) {
            return e.binding->component == "CanvasScript" && e.binding->operation == "GMIniciarJuego";
        });
        ASSERT_NE(it, enlaces.end());
        c.romper(*it->binding);
        const auto problemas = Problemas(enlaces);
        // Exactly one: the broken binding is caught and its neighbours still resolve.
        ASSERT_EQ(problemas.size(), 1u);
        EXPECT_THAT(problemas[0], HasSubstr(it->donde));
        EXPECT_THAT(problemas[0], HasSubstr(c.message));
    }
}

// At run time every request resolves: a whole local race, from the menu and back,
// leaves nothing in the log.
class Pedidos : public GameTest {};

TEST_F(Pedidos, ARaceAsksForWhatIsStillToComeQuietly) {
    Launch();
    Run(std::string(kPasadaLaIntro) +
        "press SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\npress GMIniciarJuego\nframes 2");
    // Shows that the presses really led into the race; otherwise an empty log at the end would
    // prove nothing.
    ASSERT_EQ(E().sceneName(), "Juego");
    Run("seconds 9\npress PlayerControllerMoverDerecha\npress ActivarPanelPausa\npress GMCambiarLosGraficos 0\n"
        "press GMCambiarLosGraficos 2\npress GMVolverAlMenu\nframes 2");
    ASSERT_EQ(E().sceneName(), "Menu");
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace prueba
