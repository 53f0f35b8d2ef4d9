#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws a simulator summary (simular's JSON) as PNG charts: the places of every car, and
the abilities held by lead against the game's odds.

    python3 tools/simular/graficos.py simulacion.json CARPETA
"""
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def lugares(resumen, destino):
    por_auto = resumen["resultados"].get("lugares", {})
    autos = sorted(por_auto)
    fig, ax = plt.subplots(figsize=(8, 4.5))
    abajo = [0.0] * len(autos)
    for lugar in range(1, 7):
        alto = [100 * por_auto[a].get(str(lugar), 0) for a in autos]
        ax.bar(autos, alto, bottom=abajo, label=f"{lugar}º")
        abajo = [b + h for b, h in zip(abajo, alto)]
    ax.set_ylabel("% de carreras")
    ax.set_title(f"Lugares, piloto {resumen['piloto']}, {resumen['cuentas']['carreras']} carreras")
    ax.legend(title="lugar", fontsize="small")
    plt.setp(ax.get_xticklabels(), rotation=20, ha="right")
    fig.tight_layout()
    fig.savefig(os.path.join(destino, "lugares.png"), dpi=100)
    plt.close(fig)


def habilidades(resumen, destino):
    por_ventaja = resumen["resultados"]["habilidadesPorVentaja"]
    clases = ["Dinero", "Escudo", "Nitro", "BloquearControles"]
    fig, axes = plt.subplots(1, len(por_ventaja), figsize=(12, 3.5), sharey=True)
    for ax, (ventaja, fila) in zip(axes, por_ventaja.items()):
        x = range(len(clases))
        ax.bar([i - 0.2 for i in x], [fila[c]["visto"] for c in clases], width=0.4, label="visto")
        ax.bar([i + 0.2 for i in x], [fila[c]["juego"] for c in clases], width=0.4, label="del juego")
        ax.set_xticks(list(x), clases, rotation=30, fontsize="small")
        ax.set_title(f"ventaja {ventaja} ({int(fila['cajas'])} cajas)")
    axes[0].set_ylabel("%")
    axes[0].legend(fontsize="small")
    fig.tight_layout()
    fig.savefig(os.path.join(destino, "habilidades.png"), dpi=100)
    plt.close(fig)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: graficos.py RESUMEN.json CARPETA")
    with open(sys.argv[1], encoding="utf-8") as f:
        resumen = json.load(f)
    os.makedirs(sys.argv[2], exist_ok=True)
    lugares(resumen, sys.argv[2])
    habilidades(resumen, sys.argv[2])


if __name__ == "__main__":
    main()
