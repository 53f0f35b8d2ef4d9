// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the save-file reader. The reader must never crash,
// must say why it refuses a file, and whatever profile it accepts must survive
// being written back and read again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Scripts/CargarYGuardar/FormatoBinario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LecturaDatos lectura = LeerDatos({data, size});
    if (!lectura.datos) {
        if (lectura.error.empty()) {
            std::fputs("refused without a message\n", stderr);
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> escrito = EscribirDatos(*lectura.datos);
    const LecturaDatos releido = LeerDatos(escrito);
    if (!releido.datos) {
        std::fprintf(stderr, "the profile written back is refused: %s\n", releido.error.c_str());
        std::abort();
    }
    if (!(*releido.datos == *lectura.datos)) {
        std::fputs("the profile written back reads as a different profile\n", stderr);
        std::abort();
    }
    if (EscribirDatos(*releido.datos) != escrito) {
        std::fputs("writing the same profile twice gives different bytes\n", stderr);
        std::abort();
    }
    return 0;
}
