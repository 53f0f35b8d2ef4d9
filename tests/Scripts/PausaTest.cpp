// SPDX-License-Identifier: MIT
// What a pause leaves of a local race: nothing moves while the time stands still.
#include "tests/support/race_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Scripts/Rivales/RivalesManager.h"

namespace prueba {
namespace {

class Pausa : public RaceTest {
protected:
    std::vector<engine::Object*> Rivales() {
        std::vector<engine::Object*> out;
        for (const auto& r : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (r) out.push_back(r.get());
        return out;
    }
};

// A minute of pause lets the sway creep while the time stands still; on resuming, every
// car is back where it stood when the pause began.
TEST_F(Pausa, AfterAPauseEveryRivalIsBackWhereThePauseFoundIt) {
    StartRace(6);
    ClearRoad();
    Run("frames 30");
    std::vector<float> antes;
    for (engine::Object* r : Rivales()) antes.push_back(r->position().z);
    ASSERT_EQ(antes.size(), 4u);
    Run("press ActivarPanelPausa\nseconds 60");
    float deriva = 0;
    for (std::size_t i = 0; i < antes.size(); ++i)
        deriva = std::max(deriva, std::abs(Rivales()[i]->position().z - antes[i]));
    EXPECT_GT(deriva, 0.1f) << "the pause let nothing drift, so this shows nothing";
    Run("press ActivarPanelPausa\nframes 20\npress ContinaurJuego");
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_FLOAT_EQ(Rivales()[i]->position().z, antes[i]) << i;
    EXPECT_FLOAT_EQ(Named("Player").position().z, 0);
}

}  // namespace
}  // namespace prueba
