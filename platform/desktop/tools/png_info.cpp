// SPDX-License-Identifier: MIT
// cinco-png-info FILE [OTHER]: prints "WIDTHxHEIGHT COLOURS" for a PNG, the number of
// distinct colours in it; with a second PNG of the same size, also how many pixels differ.
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace {

// Owns the pixels from stbi_load and frees them when it goes out of scope. Copying is forbidden
// because two copies would free the same buffer.
struct Png {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    explicit Png(const char* path) {
        int n = 0;
        // The 3 asks for RGB whatever the file holds, so transparency plays no part in the counts.
        // A failed load leaves data null, which main tests.
        data = stbi_load(path, &w, &h, &n, 3);
    }
    ~Png() { stbi_image_free(data); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cinco-png-info FILE [OTHER]\n");
        return 2;
    }
    Png a(argv[1]);
    if (!a.data) {
        std::fprintf(stderr, "cinco-png-info: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    std::unordered_set<unsigned> colours;
    const std::size_t pixels = static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h);
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = a.data + 3 * i;
        // Packs a pixel into one integer so that equal colours collide in the set: 255, 128, 0
        // becomes 0xFF8000.
        colours.insert(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
    }
    std::printf("%dx%d %zu", a.w, a.h, colours.size());
    if (argc > 2) {
        Png b(argv[2]);
        // The comparison below indexes both images with the first one's pixel count, so the sizes
        // must match.
        if (!b.data || b.w != a.w || b.h != a.h) {
            std::fprintf(stderr, "\ncinco-png-info: %s is not a PNG of the same size\n", argv[2]);
            return 1;
        }
        std::size_t differ = 0;
        // Adds one for a pixel with a difference in any channel, however small.
        for (std::size_t i = 0; i < pixels; ++i) differ += std::memcmp(a.data + 3 * i, b.data + 3 * i, 3) != 0;
        std::printf(" %zu", differ);
    }
    std::printf("\n");
    return 0;
}
