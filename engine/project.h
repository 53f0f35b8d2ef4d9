// SPDX-License-Identifier: MIT
#pragma once
// The project's settings, read from data/proyecto.json: the scene list, the named
// physics layers and which of them meet, and the material library.
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"

namespace engine {

constexpr int kLayerCount = 32;

struct Project {
    std::string dataDir;              // holds proyecto.json, scenes/, templates/
    std::vector<std::string> scenes;  // the scene list; position 0 opens the game
    std::array<std::string, kLayerCount> layerNames{"Default"};
    std::array<std::bitset<kLayerCount>, kLayerCount> layersMeet;  // symmetric
    std::map<std::string, Material, std::less<>> materials;

    Project();
    // Reads DIR/proyecto.json; on failure returns no project and sets `error`.
    static std::optional<Project> Load(const std::string& dataDir, std::string& error);

    int LayerFromName(std::string_view name) const;  // -1 when unknown
    bool Meet(int a, int b) const { return layersMeet[a][b]; }
    void SetMeet(int a, int b, bool meet) {
        layersMeet[a][b] = meet;
        layersMeet[b][a] = meet;
    }
    const Material* FindMaterial(std::string_view name) const;
    std::string ScenePath(std::string_view scene) const;
    std::string TemplatePath(std::string_view name) const;
};

}  // namespace engine
