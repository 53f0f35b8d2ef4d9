#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the desktop front end's own test projects next to this file:

  carrera/  a busy race: the road, the player's car, four rivals, item boxes, obstacles,
            props on both sides, the finish flag and a full race HUD (the benchmark's picture)
  garaje/   the nineteen showroom cars side by side, each with its name above it
  menu/     a gallery of widgets: every sprite, every alignment, long text that must wrap
            or shrink, Spanish letters, buttons in each state (the screenshot check's picture)

Run it again after changing it; the JSON files it writes are what the tests read.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

MATERIALS = {
    "Asfalto": {"color": [0.18, 0.18, 0.2]},
    "Pasto": {"color": [0.3, 0.62, 0.25]},
    "CajaNormal": {"color": [0.98, 0.78, 0.1], "emission": [0.25, 0.18, 0.0]},
    "Obstaculo": {"color": [0.9, 0.35, 0.1]},
    "Escudo": {"color": [0.35, 0.75, 1.0, 0.35], "emission": [0.1, 0.3, 0.5]},
    "Humo": {"color": [0.85, 0.85, 0.88, 0.55]},
    "Rival1": {"color": [0.85, 0.15, 0.2], "shininess": 0.6},
    "Rival2": {"color": [0.1, 0.55, 0.95], "shininess": 0.6},
    "Rival3": {"color": [0.98, 0.85, 0.1], "shininess": 0.6},
    "Rival4": {"color": [0.55, 0.2, 0.85], "shininess": 0.6},
    "Edificio1": {"color": [0.86, 0.78, 0.64]},
    "Edificio2": {"color": [0.62, 0.7, 0.8]},
    "Edificio3": {"color": [0.8, 0.6, 0.55]},
    "Piso": {"color": [0.2, 0.21, 0.25]},
}

LANES = [-3.6, -1.8, 0.0, 1.8, 3.6]


def project(folder, scene):
    os.makedirs(os.path.join(HERE, folder, "scenes"), exist_ok=True)
    os.makedirs(os.path.join(HERE, folder, "templates"), exist_ok=True)
    with open(os.path.join(HERE, folder, "proyecto.json"), "w") as f:
        json.dump({"scenes": [scene], "layers": {"0": "Default", "5": "UI"}, "layersThatDoNotMeet": [],
                   "materials": MATERIALS}, f, indent=1)
        f.write("\n")


def write(folder, scene, objects):
    with open(os.path.join(HERE, folder, "scenes", scene + ".json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def mesh(name, shape, position, size, material=None, rotation=None, transparent=False, children=None):
    c = {"type": "MeshRenderer", "shape": shape, "size": size}
    if material:
        c["material"] = material
    if transparent:
        c["transparent"] = True
    o = {"name": name, "position": position, "components": [c]}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def name_tag(text, height, color=(1, 1, 1, 1)):
    return {"name": "Nombre", "position": [0, height, 0],
            "components": [{"type": "Label3D", "text": text, "color": list(color), "size": 0.42}]}


# ---- widgets ----------------------------------------------------------------------------

def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def widget(name, r, image=None, label=None, button=None, animator=None, children=None, active=True):
    comps = [r]
    if image is not None:
        comps.append(dict({"type": "Image"}, **image))
    if label is not None:
        comps.append(dict({"type": "Label"}, **label))
    if button is not None:
        comps.append(dict({"type": "Button"}, **button))
    if animator is not None:
        comps.append(dict({"type": "Animator"}, **animator))
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text(name, t, size, pos, dims, amin=(0.5, 0.5), amax=None, color=(1, 1, 1, 1), align="center", bold=False):
    return widget(name, rect(amin, amax or amin, pos, dims),
                  label={"text": t, "fontSize": size, "color": list(color), "alignment": align, "bold": bold})


def canvas(name, children, order=0):
    return {"name": name, "layer": "UI",
            "components": [{"type": "Canvas", "referenceSize": [1920, 1080], "matchWidthOrHeight": 0.5,
                            "sortingOrder": order}],
            "children": children}


def button(op):
    # The receptor is a plain object; a press shows up as it being switched on, which is
    # all these pictures need.
    return {"onClick": [{"target": "@Receptor", "component": "Object", "operation": "SetActive", "argument": True}]}


PANEL = (0.07, 0.09, 0.18, 0.82)


def race_hud():
    hud = []
    # Top left: the place.
    hud.append(widget("Posicion", rect((0, 1), (0, 1), (40, -40), (300, 150), (0, 1)),
                      image={"color": list(PANEL), "sprite": "rounded", "raycastTarget": False},
                      children=[text("Titulo", "Posición", 30, (0, 42), (280, 44), color=(0.7, 0.78, 1, 1)),
                                text("Valor", "1.º / 5", 64, (0, -18), (280, 80), bold=True,
                                     color=(1, 0.85, 0.2, 1))]))
    # Top middle: the race's progress, the player's marker and the flag at the end.
    bar = widget("Progreso", rect((0.5, 1), (0.5, 1), (0, -70), (760, 26)),
                 image={"color": [0.05, 0.06, 0.12, 0.75], "sprite": "rounded", "raycastTarget": False},
                 children=[widget("Relleno", rect((0, 0), (0.62, 1), (0, 0), (0, 0)),
                                  image={"color": [0.2, 0.85, 0.45, 1], "sprite": "rounded", "raycastTarget": False}),
                           widget("Rival", rect((0.71, 0.5), (0.71, 0.5), (0, 0), (34, 34)),
                                  image={"color": [0.85, 0.15, 0.2, 1], "sprite": "circle", "raycastTarget": False}),
                           widget("Jugador", rect((0.62, 0.5), (0.62, 0.5), (0, 0), (44, 44)),
                                  image={"color": [1, 1, 1, 1], "sprite": "circle", "raycastTarget": False}),
                           widget("Meta", rect((1, 0.5), (1, 0.5), (30, 8), (60, 60)),
                                  image={"color": [1, 1, 1, 1], "sprite": "flag", "raycastTarget": False})])
    hud.append(bar)
    hud.append(text("Distancia", "Faltan 1 240 m", 30, (0, -118), (500, 40), amin=(0.5, 1),
                    color=(1, 1, 1, 0.9)))
    # Top right: coins and the pause button.
    hud.append(widget("Monedas", rect((1, 1), (1, 1), (-170, -40), (300, 90), (1, 1)),
                      image={"color": list(PANEL), "sprite": "rounded", "raycastTarget": False},
                      children=[widget("Icono", rect((0, 0.5), (0, 0.5), (50, 0), (64, 64)),
                                       image={"color": [1, 1, 1, 1], "sprite": "coin", "raycastTarget": False}),
                                text("Cantidad", "1 250", 48, (40, 0), (190, 70), bold=True, align="right")]))
    hud.append(widget("Pausa", rect((1, 1), (1, 1), (-40, -40), (100, 100), (1, 1)),
                      image={"color": list(PANEL), "sprite": "rounded"}, button=button("ActivarPanelPausa"),
                      children=[widget("Icono", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (60, 60)),
                                       image={"color": [1, 1, 1, 1], "sprite": "pause", "raycastTarget": False})]))
    # Bottom left: the lane buttons.
    for i, (name, sprite) in enumerate((("Izquierda", "arrow-left"), ("Derecha", "arrow-right"))):
        hud.append(widget(name, rect((0, 0), (0, 0), (150 + i * 230, 150), (190, 190)),
                          image={"color": [0.05, 0.06, 0.12, 0.55], "sprite": "circle"}, button=button(name),
                          children=[widget("Flecha", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)),
                                           image={"color": [1, 1, 1, 0.95], "sprite": sprite,
                                                  "raycastTarget": False})]))
    # Bottom right: nitro (ready: it pulses) and the ability (not yet: greyed out).
    hud.append(widget("Nitro", rect((1, 0), (1, 0), (-150, 170), (200, 200)),
                      image={"color": [1.0, 0.55, 0.1, 1], "sprite": "circle"},
                      button=button("RivalesManagerNitroParaPlayer"),
                      animator={"bools": {"Disponible": True}},
                      children=[widget("Rayo", rect((0.5, 0.5), (0.5, 0.5), (0, 6), (120, 120)),
                                       image={"color": [1, 1, 1, 1], "sprite": "bolt", "raycastTarget": False}),
                                text("Texto", "NITRO", 30, (0, -70), (180, 40), bold=True)]))
    hud.append(widget("Habilidad", rect((1, 0), (1, 0), (-390, 120), (150, 150)),
                      image={"color": [0.2, 0.45, 0.95, 1], "sprite": "circle"},
                      button=dict(button("UsarHabilidad"), interactable=False),
                      children=[widget("Escudo", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (90, 90)),
                                       image={"color": [1, 1, 1, 1], "sprite": "shield", "raycastTarget": False})]))
    hud.append(widget("BarraNitro", rect((1, 0), (1, 0), (-150, 40), (220, 22)),
                      image={"color": [0.05, 0.06, 0.12, 0.75], "sprite": "rounded", "raycastTarget": False},
                      children=[widget("Carga", rect((0, 0), (0.8, 1), (0, 0), (0, 0)),
                                       image={"color": [1.0, 0.6, 0.1, 1], "sprite": "rounded",
                                              "raycastTarget": False})]))
    # The middle: the countdown's last word, and a message that has to wrap.
    hud.append(text("Cuenta", "¡Ya!", 190, (0, 120), (700, 240), bold=True, color=(1, 0.85, 0.15, 1)))
    hud.append(widget("Aviso", rect((0.5, 0), (0.5, 0), (0, 110), (640, 120)),
                      image={"color": [0.05, 0.06, 0.12, 0.7], "sprite": "rounded", "raycastTarget": False},
                      children=[text("Texto", "¡Escudo activado! Ningún golpe te frena durante diez segundos", 40,
                                     (0, 0), (600, 110), color=(0.85, 0.95, 1, 1))]))
    hud.append(widget("Velocidad", rect((1, 0), (1, 0), (-40, 330), (260, 60), (1, 0.5)),
                      label={"text": "186 km/h", "fontSize": 44, "color": [1, 1, 1, 1], "alignment": "right",
                             "bold": True}))
    return hud


def race():
    carretera = mesh("Carretera", "road", [0, -0.05, 190], [9, 0.1, 400], "Asfalto")
    carretera["components"].append({"type": "RoadScroll", "speed": 22})  # a race under way: its lines run
    objs = [
        {"name": "Receptor", "active": False},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.1, -7.2], "rotation": [11, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 62, "background": [0.42, 0.66, 0.95, 1]},
                        {"type": "AudioListener"}]},
        {"name": "Luz", "components": [{"type": "Light", "intensity": 1.1, "direction": [-0.45, -1, 0.35]}]},
        carretera,
        mesh("PastoIzquierdo", "box", [-44.5, -0.07, 190], [80, 0.1, 400], "Pasto"),
        mesh("PastoDerecho", "box", [44.5, -0.07, 190], [80, 0.1, 400], "Pasto"),
    ]
    car = [1.6, 1.0, 3.4]
    objs.append(mesh("Jugador", "car:3", [0, 0.5, 0], car, children=[
        mesh("Escudo", "shield", [0, 0.1, 0], [2.6, 2.0, 4.4], "Escudo", transparent=True)]))
    rivals = [("Rival1", 1, 9, "Relámpago"), ("Rival2", 3, 16, "Ñandú Veloz"), ("Rival3", 0, 26, "Cóndor"),
              ("Rival4", 4, 38, "Pingüino")]
    for mat, lane, z, nick in rivals:
        kids = [name_tag(nick, 1.35)]
        if mat == "Rival2":
            kids += [mesh("Humo%d" % i, "smoke", [0.2 * i, 0.1 + 0.2 * i, -2.2 - 1.3 * i], [1.0 + 0.4 * i] * 3,
                          "Humo", transparent=True) for i in range(3)]
        objs.append(mesh(mat, "car:rival", [LANES[lane], 0.5, z], car, mat, children=kids))
    for i, (lane, z) in enumerate([(1, 22), (2, 22), (3, 34), (0, 52), (4, 64), (2, 80)]):
        objs.append(mesh("Caja%d" % i, "itembox", [LANES[lane], 0.75, z], [1, 1, 1], "CajaNormal",
                         rotation=[0, 20 * i, 0]))
    for i, (shape, lane, z, size) in enumerate([("barrier", 2, 46, [1.6, 0.9, 0.3]), ("trafficcone", 0, 30, [0.6, 0.8, 0.6]),
                                                ("trafficcone", 4, 30, [0.6, 0.8, 0.6]), ("barrier", 1, 70, [1.6, 0.9, 0.3]),
                                                ("rock", 3, 90, [1.4, 1.0, 1.2])]):
        objs.append(mesh("Obstaculo%d" % i, shape, [LANES[lane], size[1] / 2, z], size, "Obstaculo"))
    objs.append(mesh("Meta", "flag", [0, 2.7, 180], [10.6, 5.4, 0.3]))
    for side in (-1, 1):
        for k in range(26):
            z = -10 + k * 12 + (3 if side > 0 else 0)
            x = side * (7.5 + (k * 37 % 5))
            h = 4 + (k * 13 % 4)
            objs.append(mesh("Arbol%+d_%d" % (side, k), "tree", [x, h / 2 - 0.05, z], [h * 0.6, h, h * 0.6]))
        for k in range(10):
            z = 10 + k * 30
            objs.append(mesh("Farola%+d_%d" % (side, k), "lamp", [side * 5.4, 2.15, z], [1.6, 4.3, 0.3],
                             rotation=[0, 0 if side < 0 else 180, 0]))
        for k in range(9):
            z = 20 + k * 36
            h = 14 + (k * 7 % 4) * 6
            objs.append(mesh("Edificio%+d_%d" % (side, k), "building", [side * (24 + k % 3 * 4), h / 2 - 0.05, z],
                             [10, h, 10], "Edificio%d" % (1 + k % 3)))
        for k in range(8):
            objs.append(mesh("Roca%+d_%d" % (side, k), "rock", [side * (6 + k % 3), 0.3, 6 + k * 23],
                             [1.2, 0.7, 1.0]))
    objs.append(mesh("Cartel", "sign", [-6.2, 1.45, 60], [2.6, 2.9, 0.2], rotation=[0, 180, 0]))
    objs.append(canvas("HUD", race_hud()))
    return objs


def garage():
    names = ["compacto", "deportivo", "sedán", "pickup", "furgoneta", "fórmula", "jeep", "autobús", "policía",
             "muscle", "camión", "buggy", "monstruo", "descapotable", "limusina", "clásico", "microauto",
             "todoterreno", "rally"]
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -13.5], "rotation": [34, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "background": [0.5, 0.62, 0.8, 1]}]},
        {"name": "Luz", "components": [{"type": "Light", "direction": [-0.4, -1, 0.6]}]},
        mesh("Piso", "box", [0, -0.05, 0], [40, 0.1, 30], "Piso"),
    ]
    for i in range(19):
        row, col = divmod(i, 5)
        x = (col - 2) * 3.6
        z = 6 - row * 5.2
        objs.append(mesh("Auto%d" % i, "car:%d" % i, [x, 0.5, z], [1.6, 1.0, 3.4], rotation=[0, 215, 0],
                         children=[name_tag("%d %s" % (i, names[i]), 1.5)]))
    objs.append(mesh("Rival", "car:rival", [2 * 3.6, 0.5, 6 - 3 * 5.2], [1.6, 1.0, 3.4], "Rival2",
                     rotation=[0, 215, 0], children=[name_tag("rival", 1.5)]))
    objs.append(canvas("Titulo", [text("Texto", "El garaje: diecinueve autos", 56, (0, -60), (1400, 80),
                                       amin=(0.5, 1), bold=True)]))
    return objs


def gallery():
    sprites = ["", "rounded", "circle", "check", "coin", "shield", "bolt", "lock", "pause", "arrow-left",
               "arrow-right", "flag", "star", "gear", "cart", "play", "desconocido"]
    cells = []
    for i, s in enumerate(sprites):
        row, col = divmod(i, 9)
        x = -800 + col * 200
        y = 300 - row * 200
        back = [0.25, 0.55, 0.95, 1] if s in ("", "rounded", "circle", "desconocido") else [1, 1, 1, 1]
        cells.append(widget("Sprite_%s" % (s or "plano"), rect((0.5, 0.5), (0.5, 0.5), (x, y), (130, 130)),
                            image={"color": back, "sprite": s, "raycastTarget": False},
                            children=[text("Nombre", s or "(plano)", 24, (0, -90), (190, 34),
                                           color=(0.85, 0.9, 1, 1))]))
    texts = [
        text("Izquierda", "Alineado a la izquierda", 34, (-560, -90), (560, 60), align="left"),
        text("Centro", "Centrado: ¿Qué tal, señor Muñoz?", 34, (0, -90), (560, 60)),
        text("Derecha", "A la derecha: ¡olé!", 34, (560, -90), (560, 60), align="right"),
        text("Lineas", "Dos líneas\ncon un salto explícito", 34, (-560, -200), (560, 110), align="left"),
        text("Ajuste", "Un texto bastante largo que no cabe en una sola línea y tiene que partirse", 34,
             (0, -200), (560, 110)),
        text("Encoge", "Éste encoge: pingüinos, cigüeñas y ñandúes corren en la pista número cinco", 40,
             (560, -200), (560, 80), align="right"),
    ]
    buttons = [
        widget("Normal", rect((0.5, 0), (0.5, 0), (-560, 110), (380, 110)),
               image={"color": [0.15, 0.55, 0.95, 1], "sprite": "rounded"}, button=button("Normal"),
               children=[text("Texto", "Jugar", 44, (0, 0), (360, 100), bold=True)]),
        widget("Apagado", rect((0.5, 0), (0.5, 0), (-120, 110), (380, 110)),
               image={"color": [0.15, 0.7, 0.35, 1], "sprite": "rounded"},
               button=dict(button("Apagado"), interactable=False),
               children=[text("Texto", "Comprar", 44, (0, 0), (360, 100), bold=True)]),
        widget("Disponible", rect((0.5, 0), (0.5, 0), (320, 110), (380, 110)),
               image={"color": [1.0, 0.55, 0.1, 1], "sprite": "rounded"}, button=button("Disponible"),
               animator={"bools": {"Disponible": True}},
               children=[text("Texto", "¡Recompensa!", 44, (0, 0), (360, 100), bold=True)]),
        # Clear until a fade is triggered (call Animator SetTrigger "FadeEntra" from a script):
        # its first clip rests at alpha 0.
        widget("Fundido", full(), image={"color": [0, 0, 0, 1], "raycastTarget": False}, animator={"clips": [
            {"on": "FadeEntra", "property": "alpha", "from": 0, "to": 1, "duration": 0.5},
            {"on": "FadeSale", "property": "alpha", "from": 1, "to": 0, "duration": 0.5}]}),
    ]
    return [
        {"name": "Receptor", "active": False},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.4, -5], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "background": [0.1, 0.12, 0.22, 1]}]},
        {"name": "Luz", "components": [{"type": "Light"}]},
        mesh("Auto", "car:1", [2.2, 0.5, 1], [1.6, 1.0, 3.4], rotation=[0, 230, 0]),
        mesh("Piso", "box", [0, -0.05, 4], [20, 0.1, 20], "Piso"),
        canvas("Galeria", [
            widget("Fondo", full(), image={"color": [0.05, 0.06, 0.12, 0.6], "raycastTarget": False}),
            text("Titulo", "Cinco Carriles — ¿Listos? ¡Ñandú, cigüeña y pingüino!", 56, (0, -70), (1700, 90),
                 amin=(0.5, 1), bold=True, color=(1, 0.85, 0.2, 1)),
        ] + cells + texts + buttons),
    ]


def main():
    project("carrera", "Carrera")
    write("carrera", "Carrera", race())
    project("garaje", "Garaje")
    write("garaje", "Garaje", garage())
    project("menu", "Menu")
    write("menu", "Menu", gallery())


if __name__ == "__main__":
    main()
