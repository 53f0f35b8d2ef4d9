// SPDX-License-Identifier: MIT
#include "platform/desktop/car_picture.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/desktop/shapes.h"

namespace platform::desktop {

namespace {

// A picture in a frame of its own: x to the right, y down, its corners at (0, 0) and
// (width, height) with the larger of the two 1.
struct Picture {
    struct Triangle {
        ImVec2 corner[3];
        engine::Color colour;
    };
    std::vector<Triangle> triangles;  // furthest first
    float width = 1, height = 1;
};

// The size the showroom's turntable gives a car, and how it is turned to the viewer.
constexpr glm::vec3 kSize{1.6f, 1.0f, 3.4f};
constexpr float kYaw = 35;    // degrees about the vertical: the nose towards the viewer, on the right
constexpr float kPitch = 18;  // degrees the viewer looks down

Picture Draw(int car) {
    const Shape shape = BuildCar(car, true);
    const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(kPitch), glm::vec3(1, 0, 0)) *
        glm::rotate(glm::mat4(1), glm::radians(kYaw), glm::vec3(0, 1, 0)) * glm::scale(glm::mat4(1), kSize);
    const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(turn)));
    const glm::vec3 toSun = glm::normalize(glm::vec3(-0.4f, 0.8f, 0.55f));  // seen from the viewer
    const engine::Color paint = shape.paint;

    struct Seen {
        Picture::Triangle triangle;
        float depth;
    };
    std::vector<Seen> seen;
    const auto& v = shape.mesh.vertices;
    const auto& idx = shape.mesh.indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            const float* q = v[idx[i + static_cast<std::size_t>(k)]].position;
            p[k] = glm::vec3(turn * glm::vec4(q[0], q[1], q[2], 1));
        }
        // The viewer looks along -z: a face whose corners turn clockwise on the picture
        // faces away.
        const float facing = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (facing <= 0) continue;
        const Vertex& a = v[idx[i]];
        const glm::vec3 n = glm::normalize(turnNormal * glm::vec3(a.normal[0], a.normal[1], a.normal[2]));
        const float light = std::min(1.0f, 0.5f + 0.6f * std::max(0.0f, glm::dot(n, toSun)) + a.glow);
        engine::Color c{a.color[0], a.color[1], a.color[2], 1};
        if (a.paint > 0.5f) c = {c.r * paint.r, c.g * paint.g, c.b * paint.b, 1};
        c = {c.r * light, c.g * light, c.b * light, 1};
        Seen s;
        for (int k = 0; k < 3; ++k) s.triangle.corner[k] = {p[k].x, -p[k].y};
        s.triangle.colour = c;
        s.depth = (p[0].z + p[1].z + p[2].z) / 3;
        seen.push_back(s);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& l, const Seen& r) { return l.depth < r.depth; });

    Picture picture;
    ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Seen& s : seen)
        for (const ImVec2& c : s.triangle.corner) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    const float side = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    picture.width = (hi.x - lo.x) / side;
    picture.height = (hi.y - lo.y) / side;
    for (Seen& s : seen) {
        for (ImVec2& c : s.triangle.corner) c = {(c.x - lo.x) / side, (c.y - lo.y) / side};
        picture.triangles.push_back(s.triangle);
    }
    return picture;
}

// Worked out the first time a tile shows a car; the same for every game in the process.
const Picture& PictureOf(int car) {
    static const std::array<Picture, kCarCount> pictures = [] {
        std::array<Picture, kCarCount> all;
        for (int n = 0; n < kCarCount; ++n) all[static_cast<std::size_t>(n)] = Draw(n);
        return all;
    }();
    return pictures[static_cast<std::size_t>(car)];
}

}  // namespace

int PictureCar(std::string_view sprite) {
    constexpr std::string_view kPrefix = "car:";
    if (sprite.substr(0, kPrefix.size()) != kPrefix || sprite.size() == kPrefix.size()) return -1;
    const std::string_view digits = sprite.substr(kPrefix.size());
    int n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || n < 0 || n >= kCarCount) return -1;
    return n;
}

void DrawCarPicture(ImDrawList* list, int car, ImVec2 min, ImVec2 max, engine::Color tint) {
    if (car < 0 || car >= kCarCount) return;
    const Picture& p = PictureOf(car);
    const float scale = std::min((max.x - min.x) / p.width, (max.y - min.y) / p.height);
    const ImVec2 origin{(min.x + max.x - p.width * scale) / 2, (min.y + max.y - p.height * scale) / 2};
    const ImVec2 uv{0, 0};  // the plain-colour shader draws a uv of length 0 solid
    const int count = static_cast<int>(p.triangles.size()) * 3;
    list->PrimReserve(count, count);
    for (const Picture::Triangle& t : p.triangles) {
        const ImU32 colour = ImGui::ColorConvertFloat4ToU32(
            ImVec4(t.colour.r * tint.r, t.colour.g * tint.g, t.colour.b * tint.b, std::clamp(tint.a, 0.0f, 1.0f)));
        const auto first = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
        for (const ImVec2& c : t.corner)
            list->PrimWriteVtx({origin.x + c.x * scale, origin.y + c.y * scale}, uv, colour);
        for (int k = 0; k < 3; ++k) list->PrimWriteIdx(static_cast<ImDrawIdx>(first + k));
    }
}

}  // namespace platform::desktop
