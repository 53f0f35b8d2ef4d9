// SPDX-License-Identifier: MIT
#include "Scripts/AutosGirando/MarcoAutoMostrado.h"

#include <algorithm>

#include "Scripts/AutosGirando/AutosGirandoScript.h"

// Copies the active state of each showroom model to the outline with the same index, every frame,
// so no caller has to announce a change.
void MarcoAutoMostrado::Describe(engine::TypeBuilder<MarcoAutoMostrado>& t) {
    t.field("Marcos", &MarcoAutoMostrado::Marcos);
}

void MarcoAutoMostrado::OnFrame() {
    const AutosGirandoScript* vitrina = AutosGirandoScript::De(engine()).autosGirandoScript.get();
    if (!vitrina) return;
    const std::size_t n = std::min(Marcos.size(), vitrina->Autos.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Object* marco = Marcos[i].get();
        const engine::Object* modelo = vitrina->Autos[i].get();
        const bool mostrado = modelo && modelo->activeSelf();
        // SetActive is called only on a change. A missing model counts as hidden, so its outline
        // goes off.
        if (marco && marco->activeSelf() != mostrado) marco->SetActive(mostrado);
    }
}
