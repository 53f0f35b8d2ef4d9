// SPDX-License-Identifier: MIT
#include "Scripts/Ads/Configuracion.h"

#ifndef CINCO_ANUNCIO_INTERSTICIAL
// Each default here applies only where the build has not already defined the macro, so a value
// given on the compiler's command line replaces it without an edit here.
#define CINCO_ANUNCIO_INTERSTICIAL "cinco-carriles/intersticial"
#endif
#ifndef CINCO_ANUNCIO_BONIFICADO
#define CINCO_ANUNCIO_BONIFICADO "cinco-carriles/bonificado"
#endif
#ifndef CINCO_PALABRA_CLAVE
#define CINCO_PALABRA_CLAVE "carreras"
#endif

namespace anuncios {

const char* UnidadIntersticial() {
    return CINCO_ANUNCIO_INTERSTICIAL;
}
const char* UnidadBonificada() {
    return CINCO_ANUNCIO_BONIFICADO;
}
const char* PalabraClave() {
    return CINCO_PALABRA_CLAVE;
}

}  // namespace anuncios
