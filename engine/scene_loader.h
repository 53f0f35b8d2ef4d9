// SPDX-License-Identifier: MIT
#pragma once
// Builds scenes and templates from their data files. A file with an unknown component
// or field, a wrong type or a reference that leads nowhere is refused whole, with a
// message naming the file and line, the object and the field ("scenes/Juego.json:120:
// object 'Canvas/Jugar': Button.onClick: ..."); the scene that was running stays.
// A class that reads its references by name gets, for each one the file leaves out, the
// one object below its own that bears the field's name; when several do, the field stays
// unset and the load warns.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Object;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    std::optional<nlohmann::json> ParseScene(const std::string& name, std::string& error);
    // Builds the objects of a parsed scene without running any step; on success they
    // are the new top-level objects, still to be activated.
    bool Stage(const nlohmann::json& scene, std::vector<Object*>& roots, std::string& error);
    Object* LoadTemplate(const std::string& name, std::string& error);
    // Reads and builds a scene as a load would, runs none of its steps and lets it go;
    // true when the file would load. The templates it names stay loaded.
    bool Check(const std::string& name, std::string& error);

private:
    struct Pending;
    Object* BuildObject(const nlohmann::json& j, Object* parent, std::vector<Pending>& pending, std::string& error);
    bool ReadComponents(std::vector<Pending>& pending, const std::vector<Object*>& roots, std::string& error);
    bool MatchByName(const Pending& p, std::string& error);
    void Discard();
    std::string Where(const nlohmann::json& node) const;  // "file:line"

    Engine& engine_;
    std::string file_;
    std::string text_;                      // the file as read, for the line of an error
    const nlohmann::json* root_ = nullptr;  // the file as parsed
    bool asTemplate_ = false;
    std::vector<Object*> created_;
};

}  // namespace engine
