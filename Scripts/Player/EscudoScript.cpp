#include "Scripts/Player/EscudoScript.h"

void EscudoScript::Describe(engine::TypeBuilder<EscudoScript>&) {}

void EscudoScript::OnTrigger(engine::BoxCollider& other) {
    if (other.object().CompareTag("Obstaculo")) other.object().SendMessage("DeteccionDeEscudo");
}
