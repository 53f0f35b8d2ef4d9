// SPDX-License-Identifier: MIT
// Scenes and templates as data files.
#include "tests/support/engine_fixture.h"

#include "engine/fields.h"
#include "engine/json_writer.h"
#include "engine/scene_loader.h"
#include "engine/ui.h"

namespace prueba {
namespace {

using ::testing::HasSubstr;

// A board whose references, when the scene leaves them out, find the object below it
// that bears the field's name.
class Tablero : public engine::Component {
public:
    // Any object named Panel will do here, as the field asks for no particular component.
    engine::Ref<engine::Object> Panel;
    // A reference to a component: the object found by name must also carry a Label, and the load
    // is refused if it doesn't.
    engine::Ref<engine::Label> Titulo;
    // One test gives this field a value in the scene while a child named Otro also exists, to show
    // which of the two is taken.
    engine::Ref<engine::Object> Otro;
    // Stays empty when the scene leaves it out, even with a child named Lista below the board.
    std::vector<engine::Ref<engine::Object>> Lista;
    static void Describe(engine::TypeBuilder<Tablero>& t) {
        // Turns on the look-up by name for this type. The names passed to field() below are what
        // is searched for, so they must be spelled like the objects in the scenes.
        t.referencesByName();
        t.field("Panel", &Tablero::Panel);
        t.field("Titulo", &Tablero::Titulo);
        t.field("Otro", &Tablero::Otro);
        t.field("Lista", &Tablero::Lista);
    }
};

// Adds the Tablero component to the shared engine fixture. The tests write small scene files, load
// them and compare the objects built or the lines logged.
class SceneFiles : public EngineTest {
protected:
    // The type has to be registered before a scene that uses it is loaded, since a component type
    // the registry doesn't know makes the load fail.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Registry::Register<Tablero>("Tablero");
    }
    // Looks the board up afresh at each call, so after a reload it gives the new one. Neither step
    // is checked for null: call it only once a scene with a Tablero object carrying that component
    // has loaded.
    Tablero& Board() { return *E().Find("Tablero")->GetComponent<Tablero>(); }
};

// One scene covers the forms a value can take in a file: plain fields, object and component
// references, arrays, templates and the object's own keys. Jefe refers to Ayudante, which stands
// after it in the file, so references must also lead forward.
TEST_F(SceneFiles, ObjectsFieldsAndReferencesAreRead) {
    // The scene gives its layer by name, so the project must know the name before the load. Jefe
    // then ends up on layer 8.
    project_.layerNames[8] = "Obstaculo";
    WriteScene("Uno", R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Monedas", "components": [{"type": "UiRect", "sizeDelta": [300, 60]},
                                           {"type": "Label", "text": "Monedas: 0", "color": [1, 0.9, 0]}]}]},
      {"name": "Jefe", "tag": "Rival", "layer": "Obstaculo", "active": false, "position": [1, 2, 3], "scale": 2,
       "components": [{"type": "Recorder", "Label": "jefe", "Number": 5, "Other": "@Canvas/Monedas",
                       "Peer": "@Ayudante", "Many": ["@Canvas", null], "Model": "@Ayudante"}]},
      {"name": "Ayudante", "components": [{"type": "Recorder", "enabled": false}]})");
    // The streamed ErrorLines() is evaluated only when the assertion fails, so on success it takes
    // nothing from the log.
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    engine::Object* jefe = E().Find("Jefe");
    ASSERT_NE(jefe, nullptr);
    EXPECT_EQ(jefe->tag(), "Rival");
    EXPECT_EQ(jefe->layer(), 8);
    EXPECT_FALSE(jefe->activeSelf());
    EXPECT_EQ(jefe->position(), (engine::Vec3{1, 2, 3}));
    // A single number for the scale goes to all three axes: 2 becomes {2, 2, 2}.
    EXPECT_EQ(jefe->localScale(), (engine::Vec3{2, 2, 2}));
    auto* r = jefe->GetComponent<Recorder>();
    EXPECT_EQ(r->Number, 5);
    EXPECT_EQ(r->Other.get(), E().Find("Canvas/Monedas"));
    // "@Ayudante" is written the same way for Peer and for Model. The type of the field decides
    // what it gives: here the Recorder on that object, for Model the object itself as root.
    EXPECT_EQ(r->Peer.get(), E().Find("Ayudante")->GetComponent<Recorder>());
    // The null in the file keeps its slot as an empty reference, so two entries are read and not
    // one.
    ASSERT_EQ(r->Many.size(), 2u);
    EXPECT_EQ(r->Many[0].get(), E().Find("Canvas"));
    EXPECT_FALSE(r->Many[1]);
    // An object of the scene can serve as a template as well as a file under templates/ can.
    EXPECT_EQ(r->Model.root.get(), E().Find("Ayudante"));
    EXPECT_FALSE(E().Find("Ayudante")->GetComponent<Recorder>()->enabled());
    auto* label = E().Find("Canvas/Monedas")->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "Monedas: 0");
    // Three numbers make a full colour, with alpha filled in as 1.
    EXPECT_EQ(label->color, (engine::Color{1, 0.9f, 0, 1}));
    EXPECT_TRUE(StepsOf("create").size() == 1);  // the inactive boss is not created yet
}

// Each broken file is refused with a message naming the file, the object and the field.
TEST_F(SceneFiles, BrokenFilesAreRefusedWithWhereAndWhy) {
    // The objects go through WriteScene. The parts in message must all occur in the one error
    // line, in whatever order.
    struct Case {
        const char* objects;
        std::vector<std::string> message;
    };
    // Each row holds one fault, so the message can't come from another. Where two objects are
    // needed, as for Peer leading to B without a Recorder, the second one is sound.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Desconocido"}]})",
         {"scenes/Uno.json", "'A'", "unknown component 'Desconocido'"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Nope": 1}]})",
         {"'A'", "Recorder.Nope", "unknown field"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Number": "cinco"}]})",
         {"'A'", "Recorder.Number", "whole number"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Number": 1.5}]})", {"Recorder.Number"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Other": "@Nadie"}]})",
         {"'A'", "Recorder.Other", "'@Nadie' leads to no object"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Peer": "@B"}]}, {"name": "B"})",
         {"Recorder.Peer", "has no Recorder"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Many": "@B"}]}, {"name": "B"})",
         {"Recorder.Many", "an array"}},
        {R"({"name": "A", "components": [{"type": "Recorder", "Model": "template:NoHay"}]})",
         {"Recorder.Model", "no template 'NoHay'"}},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Label", "text": 3}]}]})",
         {"'A/B'", "Label.text", "a text"}},
        {R"({"name": "A", "components": [{"type": "Label", "color": [1, 2]}]})", {"Label.color"}},
        {R"({"name": "A", "layer": "NoExiste"})", {"'A'", "unknown layer"}},
        {R"({"name": "A", "colour": 1})", {"'A'", "unknown key 'colour'"}},
        {R"({"components": []})", {"needs a \"name\""}},
        {R"({"name": "A", "components": [{"type": "Button", "onClick": [{"operation": "X"}]}]})", {"Button.onClick"}},
        {R"({"name": "A", "components": [{"type": "Animator", "clips": [{"on": "X"}]}]})",
         {"Animator.clips", "element 0", "\"property\""}},
        {R"({"name": "A", "components": [{"type": "Animator", "clips": [{"on": "X", "property": "alpha", "play": "bote"}]}]})",
         {"Animator.clips", "play cannot be \"bote\""}},
        {R"({"name": "A", "components": [{"type": "Animator", "clips": [{"on": "X", "property": "alpha", "speed": 2}]}]})",
         {"Animator.clips", "unknown key 'speed'"}},
        {R"({"name": "A", "components": [{"type": "Animator", "clips": [{"on": "X", "property": "alpha", "duration": -1}]}]})",
         {"Animator.clips", "negative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        WriteScene("Uno", c.objects);
        WriteScene("Dos", R"({"name": "Viejo", "components": [{"type": "Recorder", "Label": "viejo"}]})");
        // A sound scene is running before the broken one is tried, so that the checks below can
        // tell whether the refusal left it alone.
        ASSERT_TRUE(E().LoadSceneNow("Dos"));
        // Loading Dos made its own Recorder write steps. They are cleared here so that whatever
        // appears later must come from the refused file.
        Steps().clear();
        EXPECT_FALSE(E().LoadSceneNow("Uno"));
        const auto errors = ErrorLines();
        // One fault gives one line. The count also holds from round to round because ErrorLines()
        // returns just what was logged since it was last called.
        ASSERT_EQ(errors.size(), 1u);
        for (const auto& part : c.message) EXPECT_THAT(errors[0], HasSubstr(part));
        EXPECT_EQ(E().sceneName(), "Dos");  // the running scene stays
        EXPECT_NE(E().Find("Viejo"), nullptr);
        EXPECT_TRUE(Steps().empty());  // nothing of the refused file ran
    }
}

// The message names the line the fault is on, in files laid out over many lines.
TEST_F(SceneFiles, BrokenFilesNameTheLineOfTheFault) {
    struct Case {
        // Counted from 1, so it is one more than the number of line breaks before the place
        // reported.
        int line;
        const char* text;
    };
    const Case cases[] = {
        {4,
         "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Recorder\",\n     \"Number\": "
         "\"cinco\"}]}]}"},
        {3, "{\"objects\": [\n  {\"name\": \"A\", \"children\": [\n    {\"name\": \"B\", \"colour\": 1}]}]}"},
        {3, "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Nada\"}]}]}"},
        {3, "{\"objects\": [\n  {\"name\": \"A\", \"children\": [\n    {\"tag\": \"x\"}]}]}"},
        {3,
         "{\"objects\": [\n  {\"name\": \"A\",\n   \"components\": [{\"type\": \"Recorder\", \"Many\": [\"@A\",\n  "
         "\"@Nadie\"]}]}]}"},
        // of two objects of one name, the one that is broken
        {4,
         "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Recorder\", \"Number\": 1}]},\n"
         "  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Recorder\", \"Number\": 1.5}]}]}"},
        {3, "{\"objects\": [\n  {\"name\": \"A\",\n   \"components\": [}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Written with WriteFile, as the text here is the whole file and its line breaks must be
        // exactly those counted in the table.
        WriteFile("scenes/Uno.json", c.text);
        EXPECT_FALSE(E().LoadSceneNow("Uno"));
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("scenes/Uno.json:" + std::to_string(c.line) + ": "));
    }
}

// Two scenes show both sides of the rule: first what the look-up by name finds, then what it must
// leave alone.
TEST_F(SceneFiles, ReferencesLeftOutFindTheObjectBelowOfTheirName) {
    WriteScene("Uno", R"(
      {"name": "Tablero", "components": [{"type": "Tablero", "Otro": "@Fuera"}], "children": [
        {"name": "Marco", "active": false, "children": [
          {"name": "Panel"},
          {"name": "Titulo", "components": [{"type": "UiRect"}, {"type": "Label"}]}]},
        {"name": "Otro"},
        {"name": "Lista"}]},
      {"name": "Fuera"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    Tablero& t = Board();
    EXPECT_EQ(t.Panel.get(), E().Find("Tablero/Marco/Panel"));  // deep and hidden is still found
    // The object is matched by its name and the field then takes the Label on it, not the UiRect
    // that comes before it.
    EXPECT_EQ(t.Titulo.get(), E().Find("Tablero/Marco/Titulo")->GetComponent<engine::Label>());
    EXPECT_EQ(t.Otro.get(), E().Find("Fuera"));  // what the scene sets wins
    EXPECT_TRUE(t.Lista.empty());                // arrays are never guessed
    // Take() returns lines of all levels, so this also proves that the unfilled Lista caused no
    // warning.
    EXPECT_TRUE(E().log().Take().empty());

    // Only objects below the board count, and a reference the scene sets to null stays so.
    WriteScene("Dos", R"(
      {"name": "Tablero", "components": [{"type": "Tablero", "Titulo": null}], "children": [
        {"name": "Titulo", "components": [{"type": "UiRect"}, {"type": "Label"}]}]},
      {"name": "Panel"})");
    ASSERT_TRUE(E().LoadSceneNow("Dos")) << ::testing::PrintToString(ErrorLines());
    // The scene does have an object named Panel, but it stands beside the board and not below it.
    EXPECT_FALSE(Board().Panel);
    // A child Titulo with a Label exists and would match. The null written in the file counts as a
    // value, unlike a key left out.
    EXPECT_FALSE(Board().Titulo);
}

// An ambiguous name and an unfit object are treated differently: the first loads with a warning,
// the second stops the load.
TEST_F(SceneFiles, AReferenceByNameIsNeverAGuess) {
    // Two of the name: left unset, with a warning that names both.
    WriteScene("Uno", R"(
      {"name": "Tablero", "components": [{"type": "Tablero"}], "children": [
        {"name": "A", "children": [{"name": "Panel"}]},
        {"name": "B", "children": [{"name": "Panel"}]}]})");
    // The load succeeds: an ambiguous name costs the field its value but not the scene its start.
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    EXPECT_FALSE(Board().Panel);
    const auto lines = E().log().Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    // The warning gives full paths, as the bare name Panel would not tell the two objects apart.
    for (const char* part : {"scenes/Uno.json", "Tablero.Panel", "'Tablero/A/Panel'", "'Tablero/B/Panel'"})
        EXPECT_THAT(lines[0].text, HasSubstr(part));

    // The one of the name without the widget the field wants: refused like a wrong reference.
    WriteScene("Dos", R"(
      {"name": "Tablero", "components": [{"type": "Tablero"}], "children": [{"name": "Titulo"}]})");
    // There is a single Titulo, so nothing is ambiguous, but it has no Label to refer to.
    EXPECT_FALSE(E().LoadSceneNow("Dos"));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    // The message shows the object found as if the scene had written "@Tablero/Titulo" itself, so
    // it reads like the error for an explicit reference.
    EXPECT_THAT(errors[0], HasSubstr("Tablero.Titulo: '@Tablero/Titulo' has no Label"));
}

// Every object of the scene with its placement, and every field of its components as the
// state dump writes it (a reference by the name of what it leads to, null once that is gone).
std::string Everything(engine::Engine& e) {
    engine::JsonWriter out;
    out.BeginArray();
    // Objects are written in the order of the walk, so two dumps are equal only if that order is
    // the same too.
    e.ForEachObject([&](engine::Object* o) {
        // The position is in the world and the scale is the object's own, so a wrong parent
        // placement shows up in the dump as a wrong position.
        const engine::Vec3 p = o->position(), s = o->localScale();
        out.BeginObject().Key("path").String(o->Path()).Key("tag").String(o->tag()).Key("layer").Int(o->layer());
        out.Key("active").Bool(o->activeSelf()).Key("at").BeginArray().Float(p.x).Float(p.y).Float(p.z).EndArray();
        out.Key("scale").BeginArray().Float(s.x).Float(s.y).Float(s.z).EndArray().Key("components").BeginArray();
        // Components are written in their order on the object, which keeps two of one type apart,
        // such as the two Recorders of Jefe.
        for (const auto& c : o->components()) {
            out.BeginObject().Key("type").String(c->type().name).Key("enabled").Bool(c->enabled());
            for (const engine::FieldInfo& f : c->type().fields) {
                out.Key(f.name);
                // The field list belongs to the type, so address() is given the component to find
                // the value inside this instance.
                engine::WriteField(out, f, f.address(c.get()));
            }
            out.EndObject();
        }
        out.EndArray().EndObject();
        // False lets the walk go on to the next object.
        return false;
    });
    out.EndArray();
    return out.Take();
}

// A scene loaded again is built from what its first load checked, with no file read into
// it: the same objects and values, its references leading into the new objects, the
// warning of an ambiguous name given again.
TEST_F(SceneFiles, ASceneLoadedAgainIsBuiltAgainTheSame) {
    // The layer and the material must be in the project before the first load, because the scene
    // refers to both by name.
    project_.layerNames[8] = "Obstaculo";
    project_.materials["Pintura"] = engine::Material{"Pintura", {1, 0, 0, 1}, {}, 8};
    WriteFile("templates/Modelo.json", R"({"name": "Modelo", "components": [{"type": "Recorder", "Peer": null}]})");
    // The scene mixes what a rebuild could get wrong: calls on a button, animator clips, two
    // components of one type, nulls, a template from a file and one from the scene, and a name
    // found twice.
    WriteScene("Uno", R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Boton", "components": [{"type": "UiRect"}, {"type": "Image", "color": [0, 1, 0]},
          {"type": "Button", "onClick": [{"target": "@Jefe", "component": "Recorder", "operation": "Set", "argument": 3},
                                         {"component": "Object", "operation": "SetActive", "argument": false}]},
          {"type": "Animator", "bools": {"Disponible": true},
           "clips": [{"on": "Disponible", "property": "glow", "from": 0.5, "play": "pulse"}]}]}]},
      {"name": "Jefe", "tag": "Rival", "layer": "Obstaculo", "active": false, "position": [1, 2, 3], "scale": 2,
       "rotation": [0, 90, 0], "components": [
         {"type": "Recorder", "Label": "jefe", "Number": 5, "Other": "@Canvas/Boton", "Peer": "@Ayudante",
          "Many": ["@Canvas", null, "@Tablero/A/Panel"], "Model": "template:Modelo"},
         {"type": "Recorder", "Label": "copia", "Model": "@Ayudante"},
         {"type": "MeshRenderer", "material": "Pintura"}]},
      {"name": "Ayudante", "components": [{"type": "Recorder", "enabled": false}]},
      {"name": "Tablero", "components": [{"type": "Tablero"}], "children": [
        {"name": "A", "children": [{"name": "Panel"}, {"name": "Titulo", "components": [{"type": "UiRect"}, {"type": "Label"}]}]},
        {"name": "B", "children": [{"name": "Panel"}]}]})");
    WriteScene("Dos", R"({"name": "Otra"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    // Taken straight after the load, before a frame runs, so it shows what was built and not what
    // the components made of it.
    const std::string first = Everything(E());
    const auto firstLog = WarningLines();
    ASSERT_EQ(firstLog.size(), 1u);  // two panels below the board
    // The first round compares a second build with the first. The next one shows that building
    // from the kept form didn't alter it.
    for (int round = 0; round < 2; ++round) {
        // Another scene comes in between, so Uno has to be built anew with its old objects gone.
        ASSERT_TRUE(E().LoadSceneNow("Dos"));
        ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
        EXPECT_EQ(Everything(E()), first);
        EXPECT_EQ(WarningLines(), firstLog);
    }
    // Pointers are compared from here on because the dump writes references by name and so can't
    // tell an old object from a new one. Jefe has two Recorders; the one returned is the first in
    // the file, which alone sets Other.
    auto* jefe = E().Find("Jefe")->GetComponent<Recorder>();
    EXPECT_EQ(jefe->Other.get(), E().Find("Canvas/Boton"));
    EXPECT_EQ(jefe->Peer.get(), E().Find("Ayudante")->GetComponent<Recorder>());
    EXPECT_EQ(jefe->Many[2].get(), E().Find("Tablero/A/Panel"));
    // The template is shared and not rebuilt with the scene, so the reference must lead to the
    // very root that FindTemplate gives.
    EXPECT_EQ(jefe->Model.root.get(), E().FindTemplate("Modelo").root.get());
    EXPECT_EQ(Board().Titulo.get(), E().Find("Tablero/A/Titulo")->GetComponent<engine::Label>());
    const auto& onClick = E().Find("Canvas/Boton")->GetComponent<engine::Button>()->onClick;
    ASSERT_EQ(onClick.size(), 2u);
    EXPECT_EQ(onClick[0].target.get(), E().Find("Jefe"));
    // The second call has no "target" in the file, and the rebuilt one must leave it empty too.
    EXPECT_FALSE(onClick[1].target);
    // The copy runs as the first did: the button's call reaches the new boss.
    E().Find("Canvas/Boton")->GetComponent<engine::Button>()->Press();
    // The file gives Number as 5 and the first onClick entry calls Set with 3. The call arrives
    // although Jefe is inactive.
    EXPECT_EQ(jefe->Number, 3);
}

// A file is built from its kept form only while it reads as it did, under a project with
// the same layers and materials; otherwise it is read and checked again.
TEST_F(SceneFiles, AChangedFileOrProjectIsReadAgain) {
    project_.layerNames[8] = "Obstaculo";
    WriteScene("Uno", R"({"name": "Jefe", "layer": "Obstaculo", "components": [{"type": "Recorder", "Number": 1}]})");
    WriteScene("Dos", R"({"name": "Otra"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    // Only one digit differs, so the file keeps its length. Comparing sizes would not be enough to
    // notice the change.
    WriteScene("Uno", R"({"name": "Jefe", "layer": "Obstaculo", "components": [{"type": "Recorder", "Number": 2}]})");
    ASSERT_TRUE(E().LoadSceneNow("Dos"));
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    EXPECT_EQ(E().Find("Jefe")->GetComponent<Recorder>()->Number, 2);
    // The field name is now misspelled. A build from the kept form would load without complaint,
    // so the refusal proves the new text was read.
    WriteScene("Uno", R"({"name": "Jefe", "layer": "Obstaculo", "components": [{"type": "Recorder", "Numero": 2}]})");
    ASSERT_TRUE(E().LoadSceneNow("Dos"));
    EXPECT_FALSE(E().LoadSceneNow("Uno"));
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre(HasSubstr("scenes/Uno.json:1: object 'Jefe': Recorder.Numero")));

    // The same file in a game whose project names its layers otherwise.
    WriteScene("Uno", R"({"name": "Jefe", "layer": "Obstaculo", "components": [{"type": "Recorder", "Number": 2}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    EXPECT_EQ(E().Find("Jefe")->layer(), 8);
    // Ends this game; the next E() starts another. What was kept of a scene can outlive the game,
    // which is why the project has to be part of the comparison.
    e_.reset();
    project_.layerNames[8] = "";
    // The name moves from 8 to 9 while the scene file stays the same. A kept form used blindly
    // would still put Jefe on layer 8.
    project_.layerNames[9] = "Obstaculo";
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    EXPECT_EQ(E().Find("Jefe")->layer(), 9);
    e_.reset();
    // Now no layer bears the name, so the unchanged file that has just loaded twice must be
    // refused.
    project_.layerNames[9] = "";
    ASSERT_TRUE(E().LoadSceneNow("Dos"));
    EXPECT_FALSE(E().LoadSceneNow("Uno"));
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre(HasSubstr("unknown layer \"Obstaculo\"")));
}

// A template that broke after a scene naming it was checked: the scene is refused with the
// message a first read of it gives, and the game keeps the scene it had.
TEST_F(SceneFiles, AKeptSceneWhoseTemplateBrokeIsRefusedAsAtFirst) {
    WriteFile("templates/Modelo.json", R"({"name": "Modelo"})");
    WriteScene("Uno",
               "{\"name\": \"Jefe\",\n \"components\": [{\"type\": \"Recorder\", \"Model\": \"template:Modelo\"}]}");
    WriteScene("Dos", R"({"name": "Otra"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    e_.reset();  // a new game, whose templates are not loaded yet
    // Still well-formed JSON, but the root's name no longer matches the file's, which is enough
    // for the template to be refused.
    WriteFile("templates/Modelo.json", R"({"name": "Otro"})");
    ASSERT_TRUE(E().LoadSceneNow("Dos"));
    EXPECT_FALSE(E().LoadSceneNow("Uno"));
    // A single line carries both halves: where the scene names the template, and why the template
    // itself could not be read.
    EXPECT_THAT(ErrorLines(),
                ::testing::ElementsAre(AllOf(HasSubstr("scenes/Uno.json:2: object 'Jefe': Recorder.Model: "
                                                       "no template 'Modelo'"),
                                             HasSubstr("must be named 'Modelo'"))));
    EXPECT_EQ(E().sceneName(), "Dos");
    EXPECT_NE(E().Find("Otra"), nullptr);
    EXPECT_EQ(E().Find("Jefe"), nullptr);
}

// A new game checks a scene another game of the process checked already: it gives the
// warnings a build gives, and it refuses the scene when a template it names broke since.
TEST_F(SceneFiles, ASceneCheckedBeforeIsCheckedAsAtFirstInANewGame) {
    WriteFile("templates/Modelo.json", R"({"name": "Modelo"})");
    WriteScene("Uno", R"({"name": "Jefe", "components": [{"type": "Recorder", "Model": "template:Modelo"}]},
      {"name": "Tablero", "components": [{"type": "Tablero"}], "children": [
        {"name": "A", "children": [{"name": "Panel"}]}, {"name": "B", "children": [{"name": "Panel"}]}]})");
    std::string error;
    // Check() reports a fault through the string, while warnings go to the log, which is why they
    // are read separately below.
    ASSERT_TRUE(engine::SceneLoader(E()).Check("Uno", error)) << error;
    const auto firstLog = WarningLines();
    ASSERT_EQ(firstLog.size(), 1u);  // two panels below the board
    for (int game = 0; game < 2; ++game) {
        e_.reset();
        // The template is loaded in the new game first, so the check that follows meets a template
        // that is already there.
        ASSERT_TRUE(E().FindTemplate("Modelo", error)) << error;
        ASSERT_TRUE(engine::SceneLoader(E()).Check("Uno", error)) << error;
        EXPECT_EQ(WarningLines(), firstLog);
        EXPECT_EQ(E().Find("Jefe"), nullptr);  // checked, not loaded
    }
    e_.reset();
    WriteFile("templates/Modelo.json", R"({"name": "Otro"})");
    // The failed look-up comes before the check on purpose: the scene must be refused even when
    // the template has already failed in this game.
    EXPECT_FALSE(E().FindTemplate("Modelo", error));
    EXPECT_FALSE(engine::SceneLoader(E()).Check("Uno", error));
    // Both calls write to the same string. The scene's place in it shows that Check() replaced the
    // text FindTemplate left.
    EXPECT_THAT(error, HasSubstr("scenes/Uno.json:1: object 'Jefe': Recorder.Model: no template 'Modelo'"));
}

// A file that stops in the middle of an object and one that doesn't exist both end in a refused
// load with one error each. The errors are collected once, after both attempts, so their order
// matters.
TEST_F(SceneFiles, SyntaxErrorsAndMissingFilesAreRefused) {
    WriteFile("scenes/Uno.json", "{\"objects\": [ {\"name\": ");
    EXPECT_FALSE(E().LoadSceneNow("Uno"));
    EXPECT_FALSE(E().LoadSceneNow("NoExiste"));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("scenes/Uno.json"));
    EXPECT_THAT(errors[1], HasSubstr("scenes/NoExiste.json: cannot be opened"));
}

// LoadScene takes a position in the scene list and only asks for the load, which happens at the
// end of the frame. So one frame is run after each request.
TEST_F(SceneFiles, SceneListPositionsAndTheLoadedNotification) {
    WriteScene("Uno", R"({"name": "Uno"})");
    WriteScene("Dos", R"({"name": "Dos"})");
    ASSERT_TRUE(E().LoadSceneNow("Uno"));
    std::vector<std::string> heard;
    engine::Object* listener = Make("Oyente", "o");
    // A load destroys the objects of the running scene. The listener has to outlast two of them to
    // hear both.
    E().KeepAcrossLoads(listener);
    E().OnSceneLoaded(*listener->GetComponent<Recorder>(), [&](const std::string& s) { heard.push_back(s); });
    // Uno is at position 0, so this asks for position 1, which is Dos.
    E().LoadScene(E().sceneIndex() + 1);
    Frames(1);
    E().LoadScene(0);
    Frames(1);
    E().LoadScene(7);
    Frames(1);
    // The first load of Uno isn't in the list, as nobody listened yet, and the failed request for
    // position 7 notifies no one.
    EXPECT_EQ(heard, (std::vector<std::string>{"Dos", "Uno"}));
    EXPECT_EQ(E().sceneIndex(), 0);
    EXPECT_EQ(ErrorLines().size(), 1u);  // no scene at position 7
}

// Project::Load takes the folder and finds proyecto.json in it. A failure comes back as an empty
// result with the reason in the string.
TEST_F(SceneFiles, ProjectFileReadsScenesLayersAndMaterials) {
    WriteFile("proyecto.json", R"({"scenes": ["Menu", "Juego"], "layers": {"8": "Obstaculo", "9": "Autos"},
        "layersThatDoNotMeet": [["Obstaculo", "Autos"]], "materials": {"Rojo": {"color": [1, 0, 0]}}})");
    std::string error;
    auto p = engine::Project::Load(dir_.string(), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->scenes, (std::vector<std::string>{"Menu", "Juego"}));
    EXPECT_EQ(p->LayerFromName("Autos"), 9);
    // The file lists the pair once, as Obstaculo and Autos, and it holds in both directions. A
    // layer still meets itself unless the file says otherwise.
    EXPECT_FALSE(p->Meet(8, 9));
    EXPECT_FALSE(p->Meet(9, 8));
    EXPECT_TRUE(p->Meet(8, 8));
    ASSERT_NE(p->FindMaterial("Rojo"), nullptr);
    EXPECT_EQ(p->FindMaterial("Rojo")->color, (engine::Color{1, 0, 0, 1}));
    // A project needs at least one scene: an empty list is refused.
    WriteFile("proyecto.json", R"({"scenes": []})");
    EXPECT_FALSE(engine::Project::Load(dir_.string(), error));
    EXPECT_THAT(error, HasSubstr("proyecto.json"));
}

}  // namespace
}  // namespace prueba
