// SPDX-License-Identifier: MIT
#include "engine/project.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/fields.h"

namespace engine {

// Reads a game's project file into tables looked up by name: scenes, layers, which layers meet,
// and materials. A new Project starts with every layer meeting every layer, and Load then only
// takes away the pairs the file lists. Layer names have to be stored before those pairs, which are
// resolved through LayerFromName. The first bad entry ends the load with a message in error and no
// project.
Project::Project() {
    for (auto& row : layersMeet) row.set();
}

// An unnamed layer is passed over, so an empty name gives -1 and not the first free slot. When two
// layers share a name, the lower number wins.
int Project::LayerFromName(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (!layerNames[static_cast<std::size_t>(i)].empty() && layerNames[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

// The pointer leads into this project's own table, so it must not outlive the project; null means
// the name is unknown.
const Material* Project::FindMaterial(std::string_view name) const {
    auto it = materials.find(name);
    return it == materials.end() ? nullptr : &it->second;
}

std::string Project::ScenePath(std::string_view scene) const {
    return dataDir + "/scenes/" + std::string(scene) + ".json";
}

std::string Project::TemplatePath(std::string_view name) const {
    return dataDir + "/templates/" + std::string(name) + ".json";
}

namespace {
// Writes c only once every number has been read, so a failure leaves it as it was. Alpha is
// optional: [0.5, 0.2, 0.1] gives an alpha of 1.
bool ReadColor(const nlohmann::json& v, Color& c) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    float rgba[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!ReadFloat(v[i], rgba[i])) return false;
    c = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}
}  // namespace

std::optional<Project> Project::Load(const std::string& dataDir, std::string& error) {
    const std::string path = dataDir + "/proyecto.json";
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return std::nullopt;
    }
    Project p;
    p.dataDir = dataDir;
    auto fail = [&](const std::string& what) {
        error = path + ": " + what;
        return std::nullopt;
    };
    // The tests run in this order because indexing a value that is not an object throws, and the
    // try above covers only the parsing.
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        return fail("needs a non-empty list \"scenes\"");
    for (const auto& s : j["scenes"]) {
        if (!s.is_string()) return fail("scene names are texts");
        p.scenes.push_back(s.get<std::string>());
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) return fail("\"layers\" maps layer numbers to names");
        for (auto& [key, name] : j["layers"].items()) {
            int index = -1;
            try {
                // Throws both for text it cannot read and for a number too big for an int; either
                // ends the load.
                index = std::stoi(key);
            } catch (...) { return fail("layer number '" + key + "' is not a number"); }
            if (index < 0 || index >= kLayerCount || !name.is_string())
                return fail("layer '" + key + "' is out of 0..31");
            p.layerNames[static_cast<std::size_t>(index)] = name.get<std::string>();
        }
    }
    if (j.contains("layersThatDoNotMeet")) {
        for (const auto& pair : j["layersThatDoNotMeet"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return fail("\"layersThatDoNotMeet\" holds pairs of layer names");
            const int a = p.LayerFromName(pair[0].get<std::string>());
            const int b = p.LayerFromName(pair[1].get<std::string>());
            // A layer the file never named comes back as -1 and stops here, before it could be
            // used as an index.
            if (a < 0 || b < 0) return fail("unknown layer in " + pair.dump());
            p.SetMeet(a, b, false);
        }
    }
    if (j.contains("materials")) {
        for (auto& [name, m] : j["materials"].items()) {
            Material mat;
            mat.name = name;
            if (!m.is_object() || !m.contains("color") || !ReadColor(m["color"], mat.color))
                return fail("material '" + name + "' needs a \"color\"");
            // Emission and shininess may be left out and then keep the defaults of Material; only
            // the color is required.
            if (m.contains("emission") && !ReadColor(m["emission"], mat.emission))
                return fail("material '" + name + "': bad \"emission\"");
            if (m.contains("shininess") && !ReadFloat(m["shininess"], mat.shininess))
                return fail("material '" + name + "': \"shininess\" is a number");
            p.materials[name] = mat;
        }
    }
    return p;
}

}  // namespace engine
