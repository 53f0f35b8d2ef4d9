// SPDX-License-Identifier: MIT
// cinco-icono DIR NAME: draws the game's icon, a road of five lanes running off to the
// horizon past a chequered flag, in the colours of the menu: DIR/scalable/apps/NAME.svg
// and DIR/SxS/apps/NAME.png at each size a desktop asks for (a hicolor theme's layout).
// The picture is one list of filled shapes on a square of 256 units; the SVG writes them
// out and each PNG rasterises the same list, so the two never disagree.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kSide = 256;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Pt {
    double x, y;
};
using Contour = std::vector<Pt>;

struct Colour {
    double r, g, b;
};

// Filled even-odd, so a second contour inside the first is a hole.
struct Shape {
    std::vector<Contour> contours;
    Colour colour;
};

// The menu's colours and the race's materials.
constexpr Colour kTarjeta{0.1, 0.14, 0.28};
constexpr Colour kNoche{0.05, 0.07, 0.15};
constexpr Colour kAmarillo{1, 0.8, 0.12};
constexpr Colour kCian{0.4, 0.85, 1};
constexpr Colour kPasto{0.3, 0.62, 0.25};
constexpr Colour kAsfalto{0.18, 0.18, 0.2};
constexpr Colour kLinea{0.95, 0.95, 0.9};
constexpr Colour kBordillo{0.9, 0.1, 0.1};
constexpr Colour kBlanco{0.97, 0.97, 0.97};
constexpr Colour kNegro{0.08, 0.08, 0.08};
constexpr Colour kMastil{0.55, 0.56, 0.6};

Contour RoundedSquare(double inset, double radius) {
    Contour c;
    const double lo = inset + radius, hi = kSide - inset - radius;
    const Pt centres[4] = {{hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 8; ++i) {
            const double a = (corner - 1 + i / 8.0) * M_PI / 2;
            c.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    return c;
}

Contour Quad(Pt a, Pt b, Pt c, Pt d) {
    return {a, b, c, d};
}

// The part of `subject` inside the convex `frame` (both clockwise on the screen).
Contour ClipTo(const Contour& subject, const Contour& frame) {
    Contour out = subject;
    for (std::size_t i = 0; i < frame.size() && !out.empty(); ++i) {
        const Pt a = frame[i], b = frame[(i + 1) % frame.size()];
        auto side = [&](Pt p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        Contour in = std::move(out);
        out.clear();
        for (std::size_t j = 0; j < in.size(); ++j) {
            const Pt p = in[j], q = in[(j + 1) % in.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
    }
    return out;
}

// The road, seen from just above the player's car: depth 0 is the bottom of the icon,
// and the horizon is infinitely deep. `u` runs across the road, 0 at its left edge and
// 1 at its right.
constexpr double kHorizon = 116;
constexpr double kHalfWidth = 124;  // at the bottom
double YAt(double depth) {
    return kHorizon + (kSide - kHorizon) / (1 + depth);
}
Pt RoadPoint(double u, double depth) {
    const double y = YAt(depth);
    const double half = kHalfWidth * (y - kHorizon) / (kSide - kHorizon);
    return {kSide / 2 + (2 * u - 1) * half, y};
}
// A band of the road from u0 to u1, between two depths.
Contour Band(double u0, double u1, double near, double far) {
    return Quad(RoadPoint(u0, near), RoadPoint(u0, far), RoadPoint(u1, far), RoadPoint(u1, near));
}

std::vector<Shape> Icon() {
    std::vector<Shape> shapes;
    const Contour outer = RoundedSquare(4, 48), inner = RoundedSquare(12, 40);
    auto add = [&](Contour c, Colour colour) { shapes.push_back({{ClipTo(c, inner)}, colour}); };

    shapes.push_back({{outer}, kAmarillo});
    shapes.push_back({{inner}, kNoche});
    add(Quad({0, 0}, {kSide, 0}, {kSide, kHorizon - 26}, {0, kHorizon - 26}), kTarjeta);
    // The menu's two neon lines on the horizon.
    add(Quad({0, kHorizon - 13}, {kSide, kHorizon - 13}, {kSide, kHorizon - 8}, {0, kHorizon - 8}), kCian);
    add(Quad({0, kHorizon - 5}, {kSide, kHorizon - 5}, {kSide, kHorizon - 2}, {0, kHorizon - 2}), kAmarillo);
    add(Quad({0, kHorizon}, {kSide, kHorizon}, {kSide, kSide}, {0, kSide}), kPasto);

    constexpr double kFar = 1e6;
    add(Band(-0.07, 1.07, 0, kFar), kBlanco);  // the kerbs' white blocks
    for (double d = 0; d < 9; d += 1.2) {      // and their red ones
        add(Band(-0.07, 0, d, d + 0.6), kBordillo);
        add(Band(1, 1.07, d, d + 0.6), kBordillo);
    }
    add(Band(0, 1, 0, kFar), kAsfalto);
    add(Band(0.015, 0.035, 0, kFar), kLinea);
    add(Band(0.965, 0.985, 0, kFar), kLinea);
    for (int lane = 1; lane < 5; ++lane)  // four dashed lines part five lanes
        for (double d = 0.15; d < 7; d += 1.1) add(Band(lane / 5.0 - 0.011, lane / 5.0 + 0.011, d, d + 0.55), kLinea);

    // The chequered flag on its pole, on the grass at the right, waving.
    constexpr double kPoleX = 180, kTop = 40, kCell = 14;
    add(Quad({kPoleX - 3, kTop - 2}, {kPoleX + 2, kTop - 2}, {kPoleX + 2, 166}, {kPoleX - 3, 166}), kMastil);
    auto corner = [&](int column, int row) {
        return Pt{kPoleX + 2 + column * kCell, kTop + row * kCell + 4 * std::sin(column * 1.3)};
    };
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            add(Quad(corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                     corner(column, row + 1)),
                (column + row) % 2 ? kNegro : kBlanco);
    return shapes;
}

std::string Hex(Colour c) {
    char text[8];
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

bool WriteSvg(const std::vector<Shape>& shapes, const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    char number[32];
    for (const Shape& s : shapes) {
        out << "  <path fill=\"" << Hex(s.colour) << "\" fill-rule=\"evenodd\" d=\"";
        for (const Contour& c : s.contours)
            for (std::size_t i = 0; i < c.size(); ++i) {
                std::snprintf(number, sizeof number, "%s%.2f %.2f", i ? " L" : "M", c[i].x, c[i].y);
                out << number << (i + 1 == c.size() ? " Z " : "");
            }
        out << "\"/>\n";
    }
    out << "</svg>\n";
    return static_cast<bool>(out);
}

// Each shape's exact horizontal coverage, on `kRows` lines a pixel, laid over the last
// one's: the edges come out smooth at every size.
std::vector<unsigned char> Rasterise(const std::vector<Shape>& shapes, int size) {
    constexpr int kRows = 8;
    const double scale = size / kSide;
    const auto pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<double> rgba(pixels * 4, 0.0);  // premultiplied
    std::vector<double> cover(pixels);
    std::vector<double> crossings;
    for (const Shape& s : shapes) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int line = 0; line < size * kRows; ++line) {
            const double y = (line + 0.5) / kRows;
            crossings.clear();
            for (const Contour& c : s.contours)
                for (std::size_t i = 0; i < c.size(); ++i) {
                    const Pt p{c[i].x * scale, c[i].y * scale};
                    const Pt q{c[(i + 1) % c.size()].x * scale, c[(i + 1) % c.size()].y * scale};
                    if ((p.y <= y) != (q.y <= y)) crossings.push_back(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
                }
            std::sort(crossings.begin(), crossings.end());
            double* row = &cover[static_cast<std::size_t>(line / kRows) * static_cast<std::size_t>(size)];
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const double a = std::clamp(crossings[i], 0.0, static_cast<double>(size));
                const double b = std::clamp(crossings[i + 1], 0.0, static_cast<double>(size));
                for (int x = static_cast<int>(a); x < size && x < b; ++x)
                    row[x] += (std::min(b, x + 1.0) - std::max(a, static_cast<double>(x))) / kRows;
            }
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const double a = std::min(cover[i], 1.0);
            double* px = &rgba[i * 4];
            px[0] = s.colour.r * a + px[0] * (1 - a);
            px[1] = s.colour.g * a + px[1] * (1 - a);
            px[2] = s.colour.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
    }
    std::vector<unsigned char> bytes(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        const double a = rgba[i * 4 + 3];
        for (int k = 0; k < 3; ++k)
            bytes[i * 4 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(
                std::lround(a > 0 ? std::min(rgba[i * 4 + static_cast<std::size_t>(k)] / a, 1.0) * 255 : 0));
        bytes[i * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cinco-icono DIR NAME\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::string name = argv[2];
    const std::vector<Shape> shapes = Icon();
    std::error_code ec;
    std::filesystem::create_directories(dir / "scalable/apps", ec);
    if (!WriteSvg(shapes, dir / "scalable/apps" / (name + ".svg"))) {
        std::fprintf(stderr, "cinco-icono: cannot write the SVG in %s\n", dir.c_str());
        return 1;
    }
    for (int size : kSizes) {
        const std::filesystem::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / (name + ".png")).string();
        const std::vector<unsigned char> image = Rasterise(shapes, size);
        if (!stbi_write_png(path.c_str(), size, size, 4, image.data(), size * 4)) {
            std::fprintf(stderr, "cinco-icono: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
