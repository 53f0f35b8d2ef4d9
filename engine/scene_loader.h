// SPDX-License-Identifier: MIT
#pragma once
// Builds scenes and templates from their data files. A file with an unknown component
// or field, a wrong type or a reference that leads nowhere is refused whole, with a
// message naming the file and line, the object and the field ("scenes/Juego.json:120:
// object 'Canvas/Jugar': Button.onClick: ..."); the scene that was running stays.
// A class that reads its references by name gets, for each one the file leaves out, the
// one object below its own that bears the field's name; when several do, the field stays
// unset and the load warns.
//
// A file is parsed and checked once a process: what a load built from it is kept as a
// form (its objects, each component's class and the values its fields read, references
// as places in the file's own objects), and the next load of the same text under the same
// project's layers and materials builds from the form with no JSON read at all.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Object;
class Component;
struct FieldInfo;
struct FormPart;  // one component of a kept form

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    std::optional<nlohmann::json> ParseScene(const std::string& name, std::string& error);
    // Builds the objects of a parsed scene without running any step; on success they
    // are the new top-level objects, still to be activated.
    bool Stage(const nlohmann::json& scene, std::vector<Object*>& roots, std::string& error);
    // Reads and builds a scene as the two above do, from its form when the file was
    // checked before.
    bool StageScene(const std::string& name, std::vector<Object*>& roots, std::string& error);
    Object* LoadTemplate(const std::string& name, std::string& error);
    // Reads and builds a scene as a load would, runs none of its steps and lets it go;
    // true when the file would load. The templates it names stay loaded. A file checked
    // before in this process, whose templates this game has loaded, is not built again.
    bool Check(const std::string& name, std::string& error);

    struct Form;

private:
    struct Pending;
    Object* BuildObject(const nlohmann::json& j, Object* parent, std::vector<Pending>& pending, std::string& error);
    bool ReadComponents(std::vector<Pending>& pending, const std::vector<Object*>& roots, std::string& error);
    bool MatchByName(const Pending& p, std::string& error, FormPart* part);
    void Record(const FieldInfo& f, Component* c, const nlohmann::json& given, FormPart& part);
    // The form kept for the file at `path` when its text is `text` and the project has
    // the same layers and materials; null when there is none.
    std::shared_ptr<const Form> KeptForm(const std::string& path, std::string_view text) const;
    bool HasItsTemplates(const Form& form) const;  // every template it names is loaded in this game
    void KeepForm(const std::string& path, std::unique_ptr<Form> form);  // takes text_
    void StartForm(const std::vector<Pending>& pending);                 // the objects just built, as a form
    bool Instantiate(const Form& form, std::vector<Object*>& roots, std::string& error);
    std::string Fingerprint() const;
    bool HasFingerprint(std::string_view kept) const;  // the project gives that fingerprint
    void Discard();
    std::string Where(const nlohmann::json& node) const;  // "file:line"

    Engine& engine_;
    std::string file_;
    std::string text_;                      // the file as read, for the line of an error
    const nlohmann::json* root_ = nullptr;  // the file as parsed
    bool asTemplate_ = false;
    std::vector<Object*> created_;
    // While a file is read for its form: each component's writes, as they are made.
    Form* recording_ = nullptr;
    bool formSound_ = true;                           // false when something read cannot be kept as a form
    std::unordered_map<const Object*, int> placeOf_;  // the created objects, by place
};

}  // namespace engine
