// SPDX-License-Identifier: MIT
#pragma once
// A probe that only writes to the log: it asks a plain-HTTP address, says whether the
// answer came, waits 4 s and asks again. It sets nothing and shows nothing.
#include "engine/engine.h"

class CheckInternetConnection : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CheckInternetConnection>& t);
    void OnStart() override;
    engine::Routine VerificarConexion();
};
