#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the two scenes of Cinco Carriles, data/scenes/Menu.json and data/scenes/Juego.json,
and the rivals' templates, data/templates/Rival*.json.

This file is where the scenes are made; the JSON files are its output and are never edited
by hand. Run it from anywhere:

    python3 tools/scenes/build_scenes.py           # writes them all
    python3 tools/scenes/build_scenes.py --check   # only tells whether they are up to date

Adding something is one line in the right place:

    label("EscudoText", "¡Escudo activado!", at(0, -170, 900, 70, "t"), size=52, bold=True),
    button("Tienda", "Tienda", at(-50, -225, 520, 110, "r"), [canvas_op("ActivarTiendaMonedas")]),
    "NivelesEnemigos": [ref("NivelEnemigo1"), ...],   # an array of the canvas, in race_canvas_refs()
    obj("Radar", [comp("RadarScript", Alcance=40)]),   # a top-level object in menu_scene()

Every scene is checked as it is written: a ref() that picks no object or several, or a
material missing from data/proyecto.json, stops the script; a button off the screen or a
caption too big for its box is a warning. The engine checks the rest when it loads them.

Widgets are placed on a 1920x1080 canvas, y upwards, with at(x, y, w, h, anchor) (the
anchor also being the widget's own pivot, so at(40, -20, ..., "tl") is 40 right of and 20
below the parent's top-left corner) or fill(left, right, bottom, top) (stretched to the
parent less those margins). References are written ref("Name") or ref("Parent/Name"): the
name of the object, or the end of its path, as long as it picks exactly one object of the
scene; they become "@Path/From/Top" when the scene is written.

The canvas and the sound managers need no reference to a widget or a source that bears
the field's own name: the game finds it below them when it loads the scene. Only arrays,
numbers and references to objects of other names are written out.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
CANVAS_SIZE = (1920.0, 1080.0)
# A window narrower than this (width over height) gets the widgets' tall places.
TALL_BELOW = 1.2
NUMERO_DE_AUTOS = 19
# The showroom's cars, in the order of their tiles: the tiles and the house ads name them so.
NOMBRES_DE_AUTOS = ["Compacto", "Deportivo", "Sedán", "Pickup", "Furgoneta", "Fórmula", "Jeep", "Autobús",
                    "Policía", "Muscle", "Camión", "Buggy", "Monstruo", "Descapotable", "Limusina", "Clásico",
                    "Microauto", "Todoterreno", "Rally"]
assert len(NOMBRES_DE_AUTOS) == NUMERO_DE_AUTOS
# The least room, in canvas units, that the layouts are made for (wide, tall): a player's
# larger interface grows only until the canvas would hold less.
MENOR_LUGAR = (1780, 930)
MENOR_LUGAR_ALTO = (1080, 1660)

# ---- colours --------------------------------------------------------------------------

BLANCO = [1, 1, 1, 1]
TINTA = [0.08, 0.09, 0.16, 1]           # dark text on bright buttons and badges
GRIS_TEXTO = [0.72, 0.77, 0.88, 1]
AMARILLO = [1, 0.8, 0.12, 1]
VERDE = [0.24, 0.74, 0.22, 1]
NARANJA = [0.98, 0.52, 0.1, 1]
AZUL = [0.15, 0.48, 0.94, 1]
MORADO = [0.56, 0.3, 0.92, 1]
ROJO = [0.9, 0.24, 0.22, 1]
PIZARRA = [0.36, 0.42, 0.56, 1]          # quiet buttons: back, cancel, settings
CIAN = [0.4, 0.85, 1, 1]
BARRA = [0.05, 0.07, 0.15, 0.82]         # top bars
TARJETA = [0.1, 0.14, 0.28, 1]           # cards and boxes
CASILLA = [0.16, 0.22, 0.42, 1]          # tiles inside cards
VELO = [0.02, 0.03, 0.08, 0.72]          # full-screen backdrops behind modal panels
SOMBRA = [0, 0, 0, 0.45]
GRIS_LUZ = [0.3, 0.3, 0.3, 1]            # a start light that is off
VERDE_NITRO = [0.59607846, 0.8509804, 0.03529412, 1]
FONDO_INTRO = [24 / 255, 0, 43 / 255, 1]  # the opening splash's ground
NOCHE = [0.01, 0.01, 0.03, 1]            # the cover a scene comes out from under

# ---- objects and components -------------------------------------------------------------


class Ref:
    """A reference to another object of the scene, by its name or the end of its path."""

    def __init__(self, key):
        self.key = key

    def __repr__(self):
        return "ref(%r)" % self.key


def ref(key):
    return Ref(key)


def comp(type_name, **fields):
    c = {"type": type_name, "enabled": True}
    c.update(fields)
    return c


def obj(name, components=(), children=(), *, active=True, tag="Untagged", layer="Default",
        position=None, rotation=None, scale=None):
    o = {"name": name, "tag": tag, "layer": layer, "active": active}
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = scale
    o["components"] = [c for c in components if c is not None]
    o["children"] = [c for c in children if c is not None]
    return o


# ---- widget rectangles ------------------------------------------------------------------

_ANCHORS = {
    "c": (0.5, 0.5), "t": (0.5, 1), "b": (0.5, 0), "l": (0, 0.5), "r": (1, 0.5),
    "tl": (0, 1), "tr": (1, 1), "bl": (0, 0), "br": (1, 0),
}


def at(x, y, w, h, anchor="c", pivot=None):
    """A rectangle of w x h whose pivot sits at (x, y) from the parent's anchor point."""
    a = list(_ANCHORS[anchor])
    return comp("UiRect", anchorMin=a, anchorMax=a, pivot=list(pivot) if pivot else a,
                anchoredPosition=[x, y], sizeDelta=[w, h])


def fill(left=0, right=0, bottom=0, top=0):
    """The parent's rectangle less the given margins."""
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                anchoredPosition=[(left - right) / 2, (bottom - top) / 2],
                sizeDelta=[-(left + right), -(bottom + top)])


def span(x0, y0, x1, y1):
    """The part of the parent between those fractions of its width and height."""
    return comp("UiRect", anchorMin=[x0, y0], anchorMax=[x1, y1], pivot=[0.5, 0.5],
                anchoredPosition=[0, 0], sizeDelta=[0, 0])


def band(left, top, right, height):
    """A band `top` below the parent's top edge, `height` high, as wide as the parent less
    the margins on either side."""
    return comp("UiRect", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                anchoredPosition=[(left - right) / 2, -top], sizeDelta=[-(left + right), height])


def strip(edge, height):
    """A full-width band of that height along the top ("t") or the bottom ("b")."""
    y = 1 if edge == "t" else 0
    return comp("UiRect", anchorMin=[0, y], anchorMax=[1, y], pivot=[0.5, y],
                anchoredPosition=[0, 0], sizeDelta=[0, height])


def tall(rect):
    """The same rectangle as the widget's place in a tall window (a phone held upright)."""
    r = dict(rect)
    r["type"] = "UiRectTall"
    return r


def adapt(wide, tall_rect):
    """A widget's place in a wide window, and in a tall one."""
    return [wide, tall(tall_rect)]


def _rects(rect):
    return list(rect) if isinstance(rect, list) else [rect]


def _wide(rect):
    return _rects(rect)[0]


# Tags the layout check reads (tests/support/layout_check.h): a layer over what is drawn
# before it, a widget that lies over its neighbours on purpose, a place kept clear.
CAPA = "Capa"
SUPERPUESTO = "Superpuesto"
ESPACIO = "Espacio"


def ui(name, rect, components=(), children=(), active=True, tag="Untagged"):
    return obj(name, _rects(rect) + list(components), children, active=active, layer="UI", tag=tag)


# ---- widgets ----------------------------------------------------------------------------


def group(name, rect, children=(), active=True, tag="Untagged"):
    """An invisible container: it draws nothing and takes no touches."""
    return ui(name, rect, [], children, active, tag)


def panel(name, rect, children=(), color=TARJETA, sprite="rounded", blocks=True, active=True, tag="Untagged"):
    """A coloured panel; `blocks` makes it take the touches over its whole area."""
    return ui(name, rect, [comp("Image", color=list(color), sprite=sprite, raycastTarget=blocks)],
              children, active, tag)


def also(widget, *components):
    """The widget with more components of its own."""
    widget["components"].extend(components)
    return widget


def backdrop(name, children=(), color=VELO, active=True, top=0):
    """A full-screen veil that keeps every touch from what lies under it: a modal panel."""
    return panel(name, fill(top=top), children, color=color, sprite="", blocks=True, active=active, tag=CAPA)


def image(name, sprite, rect, color=BLANCO, active=True, touch=False, children=(), tag="Untagged"):
    return ui(name, rect, [comp("Image", color=list(color), sprite=sprite, raycastTarget=touch)],
              children, active, tag)


def label(name, text, rect, size=40, color=BLANCO, align="center", bold=False, active=True, tag="Untagged",
          extra=(), min_pixels=0):
    """`min_pixels`: the text never shrinks below that many pixels at an interface size of
    100%; a longer one is cut with an ellipsis."""
    fields = dict(text=text, color=list(color), fontSize=size, alignment=align, bold=bold)
    if min_pixels:
        fields["minPixels"] = min_pixels
    return ui(name, rect, [comp("Label", **fields)] + list(extra), [], active, tag)


def button(name, caption, rect, bindings, color=AZUL, sprite="rounded", text_size=44,
           text_color=BLANCO, text_name=None, icon=None, icon_color=BLANCO, icon_size=None,
           children=(), interactable=True, animator=None, active=True, click=True, caption_rect=None,
           back=False):
    """A button with a caption (and an icon on its left when given).

    Interface buttons click as they are pressed (`click`); the driving controls do not.
    `back`: the screen's own back or close button, which Escape, Backspace and the
    gamepad's east button press.

    The caption is a child object named `text_name` (by default "Texto" + name) so that the
    canvas can refer to it; the icon is "Icono" + name. Both keep to the button's edges, so
    that a button may be wider in one window than in another.
    """
    kids = []
    w, h = _wide(rect)["sizeDelta"]
    if icon:
        side = icon_size or h * 0.62
        if caption:
            kids.append(image("Icono" + name, icon, at(h * 0.2, 0, side, side, "l", pivot=(0, 0.5)),
                              icon_color))
        else:
            kids.append(image("Icono" + name, icon, at(0, 0, side, side), icon_color))
    if caption is not None:
        if caption_rect:
            box = caption_rect
        elif icon:
            box = fill(h * 0.2 + (icon_size or h * 0.62) + 8, 8)
        else:
            margin = 12 if w > 120 else w * 0.1
            box = fill(margin, margin)
        kids.append(label(text_name or "Texto" + name, caption, box, size=text_size,
                          color=text_color, bold=True))
    kids.extend(children)
    if click:
        bindings = [binding(ref("SoundManagerUI"), "SoundManagerUI", "InstanciarSonidoBoton")] + list(bindings)
    comps = [comp("Image", color=list(color), sprite=sprite, raycastTarget=True),
             comp("Button", interactable=interactable, onClick=list(bindings), **({"back": True} if back else {}))]
    if animator is not None:
        comps.append(comp("Animator", bools=dict(animator)))
    return ui(name, rect, comps, kids, active)


def badge(name, text_name, text, rect, color=BLANCO, sprite="star", size=44):
    """A level badge: a star (or a tinted circle) with a number on it."""
    return image(name, sprite, rect, color, children=[
        label(text_name, text, span(0, 0.17, 1, 0.77), size=size, color=TINTA, bold=True)])


# ---- bindings ---------------------------------------------------------------------------


def binding(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def canvas_op(operation, argument=None):
    return binding(ref("Canvas"), "CanvasScript", operation, argument)


def show(target):
    return binding(ref(target), "Object", "SetActive", True)


def hide(target):
    return binding(ref(target), "Object", "SetActive", False)


def enable_button(target):
    return binding(ref(target), "Button", "SetInteractable", True)


def marcada(widget, opcion, valor, marca=None):
    """A button of a choice whose mark (an outline by default) shows while its choice is
    the current one (Scripts/Canvas/EleccionActual.h)."""
    widget["children"].append(marca or image("Marca", "outline", fill(), AMARILLO, active=False, tag=SUPERPUESTO))
    widget["components"].append(comp("EleccionActual", Opcion=opcion, Valor=valor,
                                     Marca=ref(widget["name"] + "/Marca")))
    return widget


def casilla():
    """The check of a setting that is on, at the right end of its button."""
    return image("Marca", "check", at(-24, 0, 64, 64, "r", pivot=(1, 0.5)), VERDE, active=False, tag=SUPERPUESTO)


# ---- pieces both scenes share ---------------------------------------------------------------


def camera(position, rotation, background, extra=()):
    return obj("Main Camera", [comp("Camera", fieldOfView=60, background=background),
                               comp("AudioListener")] + list(extra),
               tag="MainCamera", position=position, rotation=rotation)


def luz(direction, intensity=1.0, color=(1, 0.97, 0.9, 1)):
    return obj("Luz", [comp("Light", color=list(color), intensity=intensity,
                            direction=list(direction))])


def game_manager(**fields):
    return obj("GameManager", [comp("GameManager", NombresDeAutos=NOMBRES_DE_AUTOS, **fields), comp("CargarYGuardar")])


def nicknames():
    return obj("NickNames", [comp("NickNamesScript")])


def sound_manager_ui():
    """The interface sounds: each play spawns a copy of its template, so they overlap."""
    return obj("SoundManagerUI", [comp("SoundManagerUI", **{
        field: "template:" + field for field in
        ["SonidoBoton", "SonidoComprar", "SonidoError", "SonidoRecompensa", "SonidoFelicitaciones"]})])


# The race's own sounds: the field of SoundsManager, and the clip its source plays.
SONIDOS_CARRERA = [
    ("SonidoGolpe", "golpe"), ("SonidoTomarItem", "item"), ("SonidoDinero", "dinero"),
    ("SonidoEscudo", "escudo"), ("SonidoNitro", "nitro"), ("SonidoBloqueo", "bloqueo"),
    ("SonidoContador", "contador"), ("SonidoMoverse", "moverse"), ("SonidoBandera", "bandera"),
]


def sound_sources(name, sounds, volume=1.0):
    """A sound manager with one source a sound, each on a child object of the sound's name."""
    return obj(name, [comp(name)],
               [obj(field, [comp("AudioSource", clip=clip, volume=volume)]) for field, clip in sounds])


# The engines: the player's and one a rival, looping; the game tunes them every step.
MOTORES = ["MotorJugador"] + ["MotorRival%d" % n for n in range(1, 5)]


def sounds_manager():
    m = sound_sources("SoundsManager", SONIDOS_CARRERA)
    m["components"].append(comp("Motores", MotorJugador=ref("MotorJugador"),
                                MotoresRivales=[ref(n) for n in MOTORES[1:]], Jugador=ref("Player"),
                                Rivales=ref("RivalesManager"), Carrera=ref("BanderaManager")))
    m["children"] += [obj(n, [comp("AudioSource", clip="motor", volume=0.0, loop=True)]) for n in MOTORES]
    return m


def musica(clip, reloj=None):
    """The scene's song, looping from the start; in the race the clock lifts its end."""
    campos = {"Fuente": ref("Musica")}
    if reloj:
        campos["Reloj"] = reloj
    return obj("Musica", [comp("AudioSource", clip=clip, volume=0.5, loop=True, music=True, playOnAwake=True),
                          comp("Musica", **campos)])


# The rivals share one set of sources.
SONIDOS_RIVALES = [
    ("SonidoGolpe", "golpe"), ("SonidoTomarItem", "item"), ("SonidoEscudo", "escudo"),
    ("SonidoNitro", "nitro"), ("SonidoBloqueo", "bloqueo"), ("SonidoSeUnio", "seunio"),
]


def sounds_manager_rivales():
    return sound_sources("SoundsManagerRivales", SONIDOS_RIVALES, volume=0.7)


def mesh(name, shape, size, material=None, position=(0, 0, 0), rotation=None, active=True,
         children=(), layer="Default", extra=()):
    fields = {"shape": shape, "size": list(size)}
    if material:
        fields["material"] = material
    return obj(name, [comp("MeshRenderer", **fields)] + list(extra), children, active=active,
               position=position, rotation=rotation, layer=layer)


def canvas(refs, children, extra=()):
    return obj("Canvas", [comp("Canvas", referenceSize=list(CANVAS_SIZE), matchWidthOrHeight=0.5,
                               tallBelowAspect=TALL_BELOW, minimumSize=list(MENOR_LUGAR),
                               minimumSizeTall=list(MENOR_LUGAR_ALTO)),
                          comp("CanvasScript", **refs)] + list(extra), children, layer="UI")


def quality_buttons(prefix, y, anchor, w=240, h=100, gap=30, tall_y=None):
    """Bajo / Medio / Alto in a row centred on the parent, their centres at height y (tall_y
    in a tall window)."""
    out = []
    for i, caption in enumerate(["Bajo", "Medio", "Alto"]):
        x = (i - 1) * (w + gap)
        rect = at(x, y, w, h, anchor, pivot=(0.5, 0.5))
        if tall_y is not None:
            rect = adapt(rect, at(x, tall_y, w, h, anchor, pivot=(0.5, 0.5)))
        out.append(marcada(button(prefix + caption, caption, rect,
                                  [canvas_op("GMCambiarLosGraficos", i)], color=PIZARRA, text_size=40),
                           "Calidad", i))
    return out


def nickname_panel():
    """The modal panel where a new player picks a nickname among six proposals: two columns
    of three in a wide window, one column of six in a tall one."""
    proposals = []
    for i in range(6):
        col, row = i % 2, i // 2
        proposals.append(button(
            "Propuesta%d" % (i + 1), "",
            adapt(at(-340 + col * 680, -210 - row * 120, 640, 100, "t", pivot=(0.5, 0.5)),
                  at(0, -210 - i * 116, 880, 96, "t", pivot=(0.5, 0.5))),
            [binding(ref("NickNames"), "NickNamesScript", "SeleccionarNombrePlayer", i),
             enable_button("ConfirmarNickName")],
            color=CASILLA, text_size=34, text_name="TextoNombre%d" % (i + 1)))
    return backdrop("PanelSeleccionarNickName", active=False, color=[0.02, 0.03, 0.09, 0.93], children=[
        panel("TarjetaApodo", adapt(at(0, 0, 1400, 860), at(0, 0, 960, 1240)), children=[
            label("TituloApodo", "Elige tu apodo", at(0, -40, 880, 100, "t"), size=72,
                  color=AMARILLO, bold=True),
            *proposals,
            label("TuApodo", "Tu apodo:", adapt(at(90, -595, 300, 70, "tl", pivot=(0, 0.5)),
                                                at(40, -900, 260, 70, "tl", pivot=(0, 0.5))),
                  size=38, color=GRIS_TEXTO, align="left"),
            panel("CampoApodo", adapt(at(130, -595, 840, 96, "t", pivot=(0.5, 0.5)),
                                      at(150, -900, 620, 96, "t", pivot=(0.5, 0.5))),
                  # No box to type in: the chosen name stands on the card as a label does.
                  color=[0, 0, 0, 0], sprite="", blocks=False, children=[
                      label("NombreSelecciobadoFinalPlayer", "", fill(20, 20), size=48,
                            color=AMARILLO, bold=True, align="left")]),
            button("OtrosNombres", "Otros nombres", adapt(at(-300, 70, 520, 110, "b", pivot=(0.5, 0)),
                                                          at(-230, 60, 420, 110, "b", pivot=(0.5, 0))),
                   [canvas_op("NickNamesScriptAsignarNombresAleatorios")], color=AZUL, text_size=42),
            button("ConfirmarNickName", "Confirmar", adapt(at(300, 70, 520, 110, "b", pivot=(0.5, 0)),
                                                           at(230, 60, 420, 110, "b", pivot=(0.5, 0))),
                   [binding(ref("NickNames"), "NickNamesScript", "GuardarNombreSeleccionado"),
                    hide("PanelSeleccionarNickName")],
                   color=VERDE, text_size=48, icon="check"),
        ]),
    ])


def nickname_refs():
    return {"TextosParaNombres": [ref("TextoNombre%d" % (i + 1)) for i in range(6)]}


# ---- the menu ---------------------------------------------------------------------------------


# The nickname in the top bar never shrinks below this many pixels at an interface size of
# 100%: a longer one ends in an ellipsis.
APODO_MINIMO = 14


def menu_hud():
    return panel("PanelHUD", strip("t", 110), color=BARRA, sprite="", blocks=False, active=False, children=[
        badge("InsigniaNivel1", "NivelPlayerText1", "1", at(24, -8, 94, 94, "tl")),
        label("ApodoPlayer1Text", "Apodo", adapt(at(134, -20, 560, 70, "tl"), at(134, -20, 400, 70, "tl")),
              size=42, bold=True, align="left", min_pixels=APODO_MINIMO),
        panel("Monedero", adapt(at(-24, -15, 500, 80, "tr"), at(-24, -15, 420, 80, "tr")), color=[0, 0, 0, 0.4],
              blocks=False, children=[
                  image("IconoMonedas", "coin", at(12, 0, 60, 60, "l")),
                  label("MonedasText", "Monedas: 0", fill(86, 84, 5, 5), size=38, bold=True, align="left"),
                  button("MasMonedas", "+", at(-8, 0, 66, 66, "r"), [canvas_op("ActivarTiendaMonedas")],
                         color=VERDE, text_size=56),
              ]),
    ])


def vitrina():
    """Where the car on the turntable shows: the menu's widgets keep clear of it. It takes
    a larger part of a 4:3 window than of a wider one, and a smaller part of a tall one."""
    return group("Vitrina", adapt(span(0.35, 0.37, 0.66, 0.6), span(0.34, 0.42, 0.66, 0.56)), tag=ESPACIO)


def menu_principal():
    # A wide window: the title, the player's card on the left, the car in the middle and the
    # buttons on the right, the card and the buttons centred below the title. A tall one:
    # the title and the card above the car, the buttons below it, full width.
    def columna(y, h):
        """A place in the button column: y from the column's top (556 high, centred 135
        below the middle of the screen)."""
        return -135 + 278 - y - h / 2

    return group("MenuPrincipal", fill(), children=[
        vitrina(),
        label("TituloSombra", "Cinco Carriles", adapt(at(6, -131, 1100, 130, "t"), at(6, -136, 960, 120, "t")),
              size=104, color=SOMBRA, bold=True, tag=SUPERPUESTO),
        label("Titulo", "Cinco Carriles", adapt(at(0, -125, 1100, 130, "t"), at(0, -130, 960, 120, "t")),
              size=104, color=AMARILLO, bold=True),
        panel("TarjetaJugador", adapt(at(40, -135, 530, 440, "l"), at(0, -260, 960, 380, "t")), children=[
            badge("InsigniaNivel2", "NivelPlayerText2", "1", adapt(at(20, -20, 140, 140, "tl"),
                                                                  at(20, -20, 120, 120, "tl")), size=60),
            label("ApodoPlayer2Text", "Apodo", adapt(at(176, -34, 334, 64, "tl"), at(160, -26, 780, 60, "tl")),
                  size=46, bold=True, align="left"),
            label("NivelPlayerText3Detallado", "Nivel: 1",
                  adapt(at(176, -104, 334, 52, "tl"), at(160, -90, 780, 48, "tl")),
                  size=38, color=AMARILLO, bold=True, align="left"),
            label("ExperienciaFaltanteText", "Faltan 900 de EXP para el siguiente nivel",
                  adapt(at(20, -176, 490, 56, "tl"), at(20, -156, 920, 48, "tl")), size=24,
                  color=GRIS_TEXTO, align="left"),
            label("Piloto", "Piloto:", adapt(at(20, -246, 120, 46, "tl"), at(20, -220, 120, 46, "tl")),
                  size=30, color=GRIS_TEXTO, align="left"),
            label("NickNameText", "", adapt(at(146, -246, 364, 46, "tl"), at(146, -220, 794, 46, "tl")),
                  size=30, bold=True, align="left"),
            marcada(button("Sonido", "Desactivar Sonido", adapt(at(0, 24, 490, 90, "b"), at(0, 20, 920, 84, "b")),
                           [canvas_op("GMSilenciarJuego")], color=PIZARRA, text_size=40,
                           text_name="ActivarDesactivarSonidoTextMenuPrincipal"), "Silencio", 1),
        ]),
        button("Jugar", "Jugar", adapt(at(-50, columna(0, 150), 460, 150, "r"), at(0, 330, 940, 150, "b")), [
            show("SelectorAutos"), hide("MenuPrincipal"),
            binding(ref("Showroom"), "AutosGirandoScript", "MostrarAuto", 0),
        ], color=VERDE, text_size=80, icon="play"),
        label("Modo", "Modo de juego", adapt(at(-50, columna(164, 44), 460, 44, "r"), at(0, 270, 940, 44, "b")),
              size=32, color=GRIS_TEXTO),
        marcada(button("Online", "Online", adapt(at(-290, columna(214, 100), 220, 100, "r"),
                                                 at(-240, 158, 460, 100, "b")),
                       [canvas_op("GMEstablecerOnline", True)], color=AZUL, text_size=42), "Modo", 1),
        marcada(button("Local", "Local", adapt(at(-50, columna(214, 100), 220, 100, "r"),
                                               at(240, 158, 460, 100, "b")),
                       [canvas_op("GMEstablecerOnline", False)], color=AZUL, text_size=42), "Modo", 0),
        button("Tienda", "Tienda", adapt(at(-50, columna(332, 100), 460, 100, "r"), at(-240, 40, 460, 100, "b")),
               [canvas_op("ActivarTiendaMonedas")], color=NARANJA, text_size=50, icon="cart"),
        button("Ajustes", "Ajustes",
               adapt(at(-50, columna(450, 100), 460, 100, "r"), at(240, 40, 460, 100, "b")),
               [show("PanelAjustes")], color=PIZARRA, text_size=50, icon="gear"),
    ])


# A car not owned yet shows its picture dimmed, under a lock; an owned one in full colour.
FOTO_BLOQUEADA = (0.42, 0.45, 0.55, 0.9)


def pie_de_casilla():
    """A tile's name: a strip 28 high along its foot, in a wide window's tile and a tall one's."""
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                anchoredPosition=[0, 3], sizeDelta=[-8, 28])


def car_buttons():
    """The nineteen car tiles: two rows of ten along the bottom of a wide window, four rows
    of five in a tall one, each with the car's picture over its name. The outline marks the
    car on display; the check mark and the full colours, an owned one; the lock, one not
    owned yet."""
    out = []
    for n in range(NUMERO_DE_AUTOS):
        out.append(button(
            "BotonAuto%d" % n, NOMBRES_DE_AUTOS[n],
            adapt(at((n % 10) * 142, -(n // 10) * 108, 130, 96, "tl"),
                  at((n % 5) * 188, -(n // 5) * 112, 176, 100, "tl")),
            [binding(ref("Showroom"), "AutosGirandoScript", "MostrarAuto", n)],
            color=CASILLA, text_size=22, text_name="TextoAuto%d" % n, caption_rect=pie_de_casilla(),
            children=[image("Foto", "car:%d" % n, fill(4, 4, 33, 3), FOTO_BLOQUEADA),
                      image("Candado", "lock", at(6, -6, 26, 26, "tl"), GRIS_TEXTO, tag=SUPERPUESTO),
                      image("Marco", "outline", fill(), AMARILLO, active=False, tag=SUPERPUESTO),
                      image("Paloma", "check", at(-4, -4, 36, 36, "tr"), VERDE, active=False, tag=SUPERPUESTO)]))
    return out


def selector_autos():
    # A wide window: back and the title under the bar, the car in the middle with what it
    # costs (or the start button) on its right, the tiles along the bottom. A tall one: the
    # same from top to bottom, the price above the car and the start button below it.
    return group("SelectorAutos", fill(), active=False, children=[
        vitrina(),
        button("Volver", "Volver", adapt(at(50, -130, 300, 100, "tl"), at(40, -130, 280, 100, "tl")), [
            hide("SelectorAutos"), show("MenuPrincipal"), canvas_op("AutosGirandoDesactivarAutos"),
        ], color=PIZARRA, text_size=46, icon="arrow-left", back=True),
        label("EligeTuAuto", "Elige tu auto",
              adapt(at(380, -130, 600, 100, "tl"), at(340, -130, 620, 100, "tl")),
              size=54, bold=True, align="left"),
        group("Autos", adapt(at(0, 30, 1408, 204, "b"), at(0, 30, 928, 436, "b")), children=car_buttons()),
        # The price the start-up writes, never shown: the purchase box shows ValorAutos, which
        # a purchase keeps up to date.
        label("ValorAutoText", "Valor: 0", at(0, 0, 300, 60), size=36, active=False),
        panel("CuadroAutoParaComprar", adapt(at(-50, 0, 460, 280, "r"), at(0, -250, 600, 280, "t")),
              active=False, children=[
                  image("Candado", "lock", at(24, 40, 48, 48, "l")),
                  image("IconoPrecio", "coin", at(84, 40, 60, 60, "l")),
                  label("ValorAutos", "Valor: 0", at(156, 40, 280, 70, "l"), size=40, bold=True, align="left"),
                  button("Comprar", "Comprar", at(0, 24, 412, 100, "b"), [canvas_op("GMComprarAuto")],
                         color=NARANJA, text_size=50, icon="cart"),
              ]),
        panel("AutoComprado", adapt(at(-50, 105, 460, 120, "r"), at(0, -250, 600, 120, "t")),
              color=[0.1, 0.4, 0.18, 0.94], active=False, children=[
                  image("PalomaComprado", "check", at(24, 0, 80, 80, "l"), BLANCO),
                  label("TextoComprado", "Comprado", fill(120, 20), size=56, bold=True),
              ]),
        button("BotonIniciarJuego", "¡Correr!", adapt(at(-50, -75, 460, 150, "r"), at(0, 486, 600, 150, "b")),
               [canvas_op("GMIniciarJuego")], color=VERDE, text_size=76, icon="flag", active=False),
    ])


def tienda_monedas():
    return backdrop("TiendaMonedas", top=110, active=False, children=[
        panel("TarjetaTienda", adapt(at(0, -10, 1000, 690), at(0, -10, 960, 690)), children=[
            label("TituloTienda", "Tienda", at(0, -30, 800, 90, "t"), size=76, color=AMARILLO,
                  bold=True),
            # The notice after a rewarded ad has a place of its own, under the title.
            # It hides itself a while after each showing.
            also(panel("Recompensa", at(0, -136, 860, 100, "t"), color=[0.12, 0.5, 0.2, 1], blocks=False,
                       active=False, children=[
                           image("MonedaRecompensa", "coin", at(24, 0, 70, 70, "l")),
                           label("TextoRecompensa", "¡Recibiste 1000 monedas!", fill(110, 20), size=46,
                                 bold=True),
                       ]), comp("DeshabilitarObjeto", Tiempo=2.5)),
            button("BotonVerAnuncio", "Ver anuncio (+1000 monedas)", at(0, -256, 860, 120, "t"),
                   [canvas_op("RewardedAdMobShowRewardedAd")], color=MORADO, text_size=42,
                   text_name="TextoVerAnuncio", icon="play"),
            button("BotonComprarQuitarAnuncios", "Eliminar anuncios (20000 monedas)",
                   at(0, -396, 860, 120, "t"), [canvas_op("GMComprarQuitarAnuncios")], color=NARANJA,
                   text_size=38, text_name="TextoEliminarAnuncios", icon="star"),
            button("CerrarTienda", "Cerrar", at(0, 36, 380, 104, "b"), [canvas_op("DesactivarTiendaMonedas")],
                   color=ROJO, text_size=48, back=True),
        ]),
    ])


IDIOMAS = ["Automático", "Español", "English"]


def fila_de_eleccion(titulo, caption, y, tall_y, opciones):
    """A row of the settings: its title on the left, then its choices, each a button
    (name, caption, operation, argument, option, value) marked while its choice stands."""
    out = [label(titulo, caption, adapt(at(-430, y, 200, 60, "t", pivot=(0.5, 0.5)),
                                        at(-370, tall_y, 180, 60, "t", pivot=(0.5, 0.5))),
                 size=40, color=GRIS_TEXTO, align="left")]
    for i, (name, text, operation, argument, opcion, valor) in enumerate(opciones):
        rect = adapt(at(-160 + i * 270, y, 240, 100, "t", pivot=(0.5, 0.5)),
                     at(-150 + i * 240, tall_y, 220, 100, "t", pivot=(0.5, 0.5)))
        out.append(marcada(button(name, text, rect, [canvas_op(operation, argument)], color=PIZARRA,
                                  text_size=32 if len(text) > 8 else 40), opcion, valor))
    return out


def panel_ajustes():
    return backdrop("PanelAjustes", active=False, children=[
        panel("TarjetaAjustes", adapt(at(0, 0, 1120, 900), at(0, 0, 960, 1140)), children=[
            label("TituloAjustes", "Ajustes", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO,
                  bold=True),
            panel("Perfil", adapt(at(0, -140, 1000, 100, "t"), at(0, -140, 900, 100, "t")), color=CASILLA,
                  blocks=False, children=[
                      badge("InsigniaNivel3", "NivelPlayerText3", "1", at(16, 0, 80, 80, "l"), size=36),
                      label("ApodoPlayer3Text", "Apodo", fill(116, 24, 15, 15), size=42, bold=True,
                            align="left"),
                  ]),
            *fila_de_eleccion("Graficos", "Gráficos", -330, -330,
                              [("Calidad" + c, c, "GMCambiarLosGraficos", i, "Calidad", i)
                               for i, c in enumerate(["Bajo", "Medio", "Alto"])]),
            # Automático follows the system's language.
            *fila_de_eleccion("Idioma", "Idioma", -450, -450,
                              [("Idioma%d" % i, c, "CambiarIdioma", i, "Idioma", i) for i, c in enumerate(IDIOMAS)]),
            button("Privacidad", "Política de privacidad",
                   adapt(at(-335, -580, 400, 100, "t", pivot=(0.5, 0.5)),
                         at(0, -580, 800, 100, "t", pivot=(0.5, 0.5))),
                   [canvas_op("AbrirURL")], color=AZUL, text_size=32),
            button("BorrarPartida", "Borrar partida",
                   adapt(at(50, -580, 330, 100, "t", pivot=(0.5, 0.5)),
                         at(0, -700, 800, 100, "t", pivot=(0.5, 0.5))),
                   [show("ConfirmarBorrado")], color=ROJO, text_size=40),
            button("Accesibilidad", "Accesibilidad y tamaño",
                   adapt(at(-330, -700, 400, 90, "t", pivot=(0.5, 0.5)),
                         at(-205, -820, 390, 90, "t", pivot=(0.5, 0.5))),
                   [show("PanelAccesibilidad")], color=MORADO, text_size=32),
            button("Imagen", "Imagen y fluidez",
                   adapt(at(60, -700, 340, 90, "t", pivot=(0.5, 0.5)),
                         at(205, -820, 390, 90, "t", pivot=(0.5, 0.5))),
                   [show("PanelImagen")], color=AZUL, text_size=32),
            button("Controles", "Controles",
                   adapt(at(390, -700, 280, 90, "t", pivot=(0.5, 0.5)),
                         at(205, -930, 390, 90, "t", pivot=(0.5, 0.5))),
                   [show("PanelControlesAjustes")], color=MORADO, text_size=32),
            button("Volumenes", "Sonido",
                   adapt(at(385, -580, 300, 100, "t", pivot=(0.5, 0.5)),
                         at(-205, -930, 390, 90, "t", pivot=(0.5, 0.5))),
                   [show("PanelSonido")], color=MORADO, text_size=36),
            button("CerrarAjustes", "Cerrar", at(0, 40, 380, 100, "b"), [hide("PanelAjustes")],
                   color=PIZARRA, text_size=46, back=True),
        ]),
        panel_accesibilidad(),
        panel_imagen(),
        panel_controles(),
        panel_sonido(),
        backdrop("ConfirmarBorrado", active=False, color=[0, 0, 0, 0.6], children=[
            panel("TarjetaBorrar", at(0, 0, 960, 420), color=[0.22, 0.08, 0.1, 1], children=[
                label("PreguntaBorrar", "¿Borrar todo tu progreso?", at(0, -60, 880, 100, "t"), size=54,
                      bold=True),
                button("SiBorrar", "Sí, borrar", at(-220, 60, 380, 110, "b", pivot=(0.5, 0)),
                       [canvas_op("GMBorrarPartida")], color=ROJO, text_size=46),
                button("CancelarBorrado", "Cancelar", at(220, 60, 380, 110, "b", pivot=(0.5, 0)),
                       [hide("ConfirmarBorrado")], color=PIZARRA, text_size=46, back=True),
            ]),
        ]),
    ])


ESCALAS = [80, 100, 125, 150]


def panel_accesibilidad():
    """Reduced flashing, the start lights by shape, and the interface's size."""
    def ajuste(name, caption, y, operation, opcion):
        return marcada(button(name, caption, at(0, y, 900, 100, "t", pivot=(0.5, 0.5)), [canvas_op(operation)],
                              color=CASILLA, text_size=40, caption_rect=fill(24, 110)), opcion, 1, casilla())

    def escala(i, porcentaje):
        w, gap = 200, 24
        x = (i - (len(ESCALAS) - 1) / 2) * (w + gap)
        return marcada(button("Escala%d" % porcentaje, "%d%%" % porcentaje, at(x, -545, w, 100, "t", pivot=(0.5, 0.5)),
                              [canvas_op("CambiarEscalaInterfaz", porcentaje)], color=PIZARRA, text_size=40),
                       "EscalaInterfaz", porcentaje)

    return backdrop("PanelAccesibilidad", active=False, color=[0, 0, 0, 0.6], children=[
        panel("TarjetaAccesibilidad", adapt(at(0, 0, 1120, 780), at(0, 0, 960, 900)), children=[
            label("TituloAccesibilidad", "Accesibilidad", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO,
                  bold=True),
            ajuste("DestellosReducidos", "Destellos reducidos", -190, "CambiarDestellosReducidos",
                   "DestellosReducidos"),
            ajuste("LucesConFormas", "Luces de salida con formas", -320, "CambiarLucesConFormas", "LucesConFormas"),
            label("TamanoInterfaz", "Tamaño de la interfaz", at(0, -430, 800, 60, "t"), size=40, color=GRIS_TEXTO),
            *[escala(i, p) for i, p in enumerate(ESCALAS)],
            button("CerrarAccesibilidad", "Cerrar", at(0, 40, 380, 100, "b"), [hide("PanelAccesibilidad")],
                   color=PIZARRA, text_size=46, back=True),
        ]),
    ])


def panel_sonido():
    """The volumes of everything, of the effects and of the music, a step at a time."""
    def fila(name, caption, y):
        fila_ref = ref("TarjetaSonido/Volumen" + name)
        return also(group("Volumen" + name, at(0, y, 960, 100, "t", pivot=(0.5, 0.5)), children=[
            label("Nombre", caption, at(20, 0, 340, 90, "l", pivot=(0, 0.5)), size=38, bold=True, align="left"),
            button("Bajar", "−", at(-60, 0, 100, 90),
                   [binding(fila_ref, "Volumen", "VolumenBajar")],
                   color=PIZARRA, text_size=56, click=False),
            label("Valor", "100 %", at(90, 0, 180, 90), size=44, bold=True),
            button("Subir", "+", at(240, 0, 100, 90),
                   [binding(fila_ref, "Volumen", "VolumenSubir")],
                   color=PIZARRA, text_size=56, click=False),
        ]), comp("Volumen", Cual=name, Valor=ref("Volumen" + name + "/Valor")))

    return backdrop("PanelSonido", active=False, color=[0, 0, 0, 0.6], children=[
        panel("TarjetaSonido", adapt(at(0, 0, 1040, 680), at(0, 0, 960, 720)), children=[
            label("TituloSonido", "Sonido", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO, bold=True),
            fila("General", "Volumen general", -200),
            fila("Efectos", "Efectos", -320),
            fila("Musica", "Música", -440),
            button("CerrarSonido", "Cerrar", at(0, 40, 380, 100, "b"), [hide("PanelSonido")],
                   color=PIZARRA, text_size=46, back=True),
        ]),
    ])


def panel_controles():
    """Every action with its keys and gamepad buttons, for the player to change."""
    def fila(i):
        y = -215 - 68 * i
        op = lambda name: binding(ref("Canvas"), "PaginaControles", name, i)
        return group("Fila%d" % i, at(0, y, 1080, 60, "t", pivot=(0.5, 0.5)), children=[
            label("Accion", "", adapt(at(-360, 0, 360, 56), at(-300, 0, 300, 56)), size=34, bold=True, align="left"),
            button("Teclas", "", adapt(at(60, 0, 380, 58), at(60, 0, 340, 58)), [op("ControlesEscucharTeclado")],
                   color=CASILLA, text_size=32),
            button("Mando", "", adapt(at(400, 0, 260, 58), at(345, 0, 210, 58)), [op("ControlesEscucharMando")],
                   color=CASILLA, text_size=32),
        ])

    return backdrop("PanelControlesAjustes", active=False, color=[0, 0, 0, 0.6], children=[
        panel("TarjetaControles", adapt(at(0, 0, 1120, 900), at(0, 0, 960, 1000)), children=[
            label("TituloControles", "Controles", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO, bold=True),
            label("CabeceraTeclado", "Teclado", adapt(at(60, -152, 380, 40, "t", pivot=(0.5, 0.5)),
                                                      at(60, -152, 340, 40, "t", pivot=(0.5, 0.5))),
                  size=32, color=GRIS_TEXTO),
            label("CabeceraMando", "Mando", adapt(at(400, -152, 260, 40, "t", pivot=(0.5, 0.5)),
                                                  at(345, -152, 210, 40, "t", pivot=(0.5, 0.5))),
                  size=32, color=GRIS_TEXTO),
            *[fila(i) for i in range(8)],
            label("Aviso", "", adapt(at(0, -748, 1040, 40, "t", pivot=(0.5, 0.5)),
                                     at(0, -760, 900, 60, "t", pivot=(0.5, 0.5))), size=30, color=GRIS_TEXTO),
            button("Restaurar", "Restaurar valores predeterminados",
                   adapt(at(-180, 30, 620, 90, "b"), at(-150, 30, 560, 90, "b")),
                   [binding(ref("Canvas"), "PaginaControles", "ControlesRestaurar")], color=PIZARRA, text_size=32),
            button("CerrarControles", "Cerrar", adapt(at(370, 30, 300, 90, "b"), at(300, 30, 260, 90, "b")),
                   [hide("PanelControlesAjustes")], color=PIZARRA, text_size=46, back=True),
        ]),
    ])


RESOLUCIONES = [(0, "Auto"), (100, "100%"), (85, "85%"), (70, "70%"), (50, "50%")]
LIMITES = [(30, "30"), (60, "60"), (120, "120"), (144, "144"), (0, "Sin límite")]


def panel_imagen():
    """How the window draws: the 3D picture's resolution, vertical sync, the frame cap."""
    def fila(prefijo, opciones, y, operation, opcion, nombre_de):
        w, gap = 170, 15
        return [marcada(button(prefijo + nombre_de(valor), texto,
                               at((i - (len(opciones) - 1) / 2) * (w + gap), y, w, 100, "t", pivot=(0.5, 0.5)),
                               [canvas_op(operation, valor)], color=PIZARRA, text_size=40),
                        opcion, valor)
                for i, (valor, texto) in enumerate(opciones)]

    return backdrop("PanelImagen", active=False, color=[0, 0, 0, 0.6], children=[
        panel("TarjetaImagen", adapt(at(0, 0, 1120, 860), at(0, 0, 960, 940)), children=[
            label("TituloImagen", "Imagen y fluidez", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO, bold=True),
            label("Resolucion3D", "Resolución 3D", at(0, -140, 800, 60, "t"), size=40, color=GRIS_TEXTO),
            *fila("Resolucion", RESOLUCIONES, -255, "CambiarResolucion3D", "Resolucion3D",
                  lambda v: "Auto" if v == 0 else str(v)),
            marcada(button("SincronizacionVertical", "Sincronización vertical",
                           at(0, -390, 900, 100, "t", pivot=(0.5, 0.5)), [canvas_op("CambiarSincronizacionVertical")],
                           color=CASILLA, text_size=40, caption_rect=fill(24, 110)),
                    "SincronizacionVertical", 1, casilla()),
            label("LimiteFotogramas", "Fotogramas por segundo como máximo", at(0, -500, 900, 60, "t"), size=40,
                  color=GRIS_TEXTO),
            *fila("Limite", LIMITES, -615, "CambiarLimiteFotogramas", "LimiteFotogramas",
                  lambda v: "Ninguno" if v == 0 else str(v)),
            button("CerrarImagen", "Cerrar", at(0, 40, 380, 100, "b"), [hide("PanelImagen")],
                   color=PIZARRA, text_size=46),
        ]),
    ])


def panel_debes_estar_conectado():
    return backdrop("PanelDebesEstarConectado", active=False, children=[
        panel("TarjetaConexion", adapt(at(0, 0, 1240, 400), at(0, 0, 960, 460)), children=[
            label("TextoDebesEstarConectado", "Debes estar conectado a internet para jugar en línea",
                  adapt(at(0, -70, 1180, 100, "t"), at(0, -60, 880, 160, "t")), size=38, bold=True),
            button("Entendido", "Entendido", at(0, 50, 400, 110, "b"), [hide("PanelDebesEstarConectado")],
                   color=AZUL, text_size=48, back=True),
        ]),
    ])


def panel_partida_danada():
    """Told once, over the nickname panel, when the saved game could not be read at launch:
    it was kept aside and a new one starts. The text names the file it was kept as."""
    return also(group("PartidaDanada", fill(), children=[backdrop("PanelPartidaDanada", active=False, children=[
        panel("TarjetaPartidaDanada", adapt(at(0, 0, 1240, 520), at(0, 0, 960, 640)), children=[
            label("TituloPartidaDanada", "No pudimos leer tu partida", at(0, -40, 1100, 90, "t"), size=56,
                  color=AMARILLO, bold=True),
            label("TextoPartidaDanada", "", adapt(at(0, -150, 1160, 200, "t"), at(0, -140, 880, 320, "t")),
                  size=38),
            button("EntendidoPartidaDanada", "Entendido", at(0, 50, 400, 110, "b"), [hide("PanelPartidaDanada")],
                   color=AZUL, text_size=48),
        ]),
    ])]), comp("AvisoPartidaDanada", Panel=ref("PanelPartidaDanada"), Texto=ref("TextoPartidaDanada")))


def showroom():
    """The turntable in the middle of the menu, with the nineteen cars of the showroom."""
    autos = [mesh("Auto%d" % n, "car:%d" % n, (1.6, 1.0, 3.4), position=(0, 0.5, 0),
                  rotation=(0, 145, 0), active=n == 0, layer="Autos")
             for n in range(NUMERO_DE_AUTOS)]
    return obj("Showroom", [comp("AutosGirandoScript", Autos=[ref("Showroom/Auto%d" % n)
                                                               for n in range(NUMERO_DE_AUTOS)]),
                            comp("MarcoAutoMostrado", Marcos=[ref("BotonAuto%d/Marco" % n)
                                                              for n in range(NUMERO_DE_AUTOS)])],
               autos)


def escenario():
    """The showroom's room: a lit podium, a floor and a backdrop with neon strips."""
    return obj("Escenario", children=[
        mesh("Plataforma", "cylinder", (4.4, 0.3, 4.4), "Podio", position=(0, -0.15, 0)),
        mesh("Borde", "cylinder", (4.9, 0.2, 4.9), "PodioBorde", position=(0, -0.22, 0)),
        mesh("Piso", "box", (44, 0.1, 32), "PisoSalon", position=(0, -0.37, 6)),
        mesh("Fondo", "box", (44, 16, 0.4), "ParedSalon", position=(0, 7.6, 10)),
        mesh("FranjaAlta", "box", (44, 0.25, 0.1), "LuzNeon", position=(0, 3.2, 9.75)),
        mesh("FranjaBaja", "box", (44, 0.12, 0.1), "PodioBorde", position=(0, 2.7, 9.75)),
        mesh("ColumnaIzquierda", "box", (0.8, 9, 0.8), "ParedSalon", position=(-9.5, 4.1, 6)),
        mesh("ColumnaDerecha", "box", (0.8, 9, 0.8), "ParedSalon", position=(9.5, 4.1, 6)),
        mesh("NeonIzquierdo", "box", (0.12, 9, 0.12), "LuzNeon", position=(-9.05, 4.1, 5.6)),
        mesh("NeonDerecho", "box", (0.12, 9, 0.12), "LuzNeon", position=(9.05, 4.1, 5.6)),
    ])


def fundidos(entra=None, sale=0.5):
    """An animation controller that fades its widget in on "FadeEntra" (hidden until then)
    and out on "FadeSale", steadily, over the given seconds."""
    clips = []
    if entra is not None:
        clips.append({"on": "FadeEntra", "property": "alpha", "rest": 0, "from": 0, "to": 1,
                      "duration": entra, "easing": "linear"})
    clips.append({"on": "FadeSale", "property": "alpha", "from": 1, "to": 0, "duration": sale,
                  "easing": "linear"})
    return comp("Animator", clips=clips)


def que_se_funde(widget):
    """A card of the opening splash: in over 0.4 s, out over 0.5 s."""
    widget["components"].append(fundidos(entra=0.4))
    return widget


def intro():
    """The opening splash, once a run: the studio's card, then the game's, on a dark ground
    that fades away at last. Its ground stays clear in the scene (the splash makes it opaque
    as it starts), so that a menu drawn before its first frame never shows it; a tap
    anywhere on it skips it."""
    lineas = [image("Linea%d" % (i + 1), "rounded", at(150 + i * 40, -36 - i * 30, 760 - i * 80, 14, "c"),
                    [1, 1, 1, 0.9 - i * 0.15]) for i in range(5)]
    return ui("Intro", fill(), [
        comp("Image", color=FONDO_INTRO[:3] + [0], sprite="", raycastTarget=False),
        fundidos(),
        comp("FadeIntroScript", ImagenLogo=ref("ImagenLogo"), TextoLogo=ref("TextoLogo"),
             TextoCargando=ref("TextoCargando"), ImagenJuego=ref("ImagenJuego")),
    ], children=[
        que_se_funde(image("ImagenLogo", "circle", at(0, 120, 300, 300), NARANJA, children=[
            image("CentroLogo", "circle", at(0, 0, 236, 236), FONDO_INTRO),
            image("RayoLogo", "bolt", at(0, 0, 170, 170), AMARILLO),
        ])),
        que_se_funde(label("TextoLogo", "Estudio Asfalto", at(0, -120, 1200, 110), size=76,
                           color=[1, 0.93, 0.82, 1], bold=True)),
        que_se_funde(image("ImagenJuego", "rounded", at(0, 60, 1240, 400), [0.2, 0.08, 0.34, 1], children=[
            image("BanderaJuego", "flag", at(60, 0, 220, 220, "l"), BLANCO),
            label("SombraTituloJuego", "Cinco Carriles", at(156, 64, 880, 160), size=124, color=SOMBRA,
                  bold=True),
            label("TituloJuego", "Cinco Carriles", at(150, 70, 880, 160), size=124, color=AMARILLO,
                  bold=True),
            *lineas,
        ])),
        que_se_funde(label("TextoCargando", "Cargando...", at(0, 150, 800, 70, "b"), size=46,
                           color=GRIS_TEXTO)),
        ui("Saltar", fill(), [
            comp("Image", color=[0, 0, 0, 0], sprite="", raycastTarget=True),
            comp("Button", onClick=[binding(ref("Intro"), "FadeIntroScript", "SaltarIntro"),
                                    hide("Intro/Saltar")]),
        ]),
    ])


def aviso():
    """The notice on the foot of the screen, over everything but the scene's cover; it takes
    no touch, so the buttons under it keep working while it shows."""
    return also(group("Avisos", at(0, 0, 1100, 64, "b"), tag=CAPA, children=[
        panel("AvisoPanel", fill(), color=[0.5, 0.1, 0.12, 0.94], blocks=False, active=False, children=[
            label("AvisoTexto", "No se pudo guardar la partida", fill(24, 24), size=36, bold=True),
        ]),
    ]), comp("AvisoEnPantalla", Panel=ref("AvisoPanel"), Texto=ref("AvisoTexto"), Duracion=3))


def cubierta():
    """The cover of the scene: it lifts off as the scene starts, and comes down as a
    button leaves the scene. It never takes a touch."""
    return ui("Fundido", fill(), [
        comp("Image", color=NOCHE, sprite="", raycastTarget=False),
        comp("Animator"),
        comp("FadeScript"),
    ], tag=CAPA)


# The operations that leave the scene: their buttons bring the cover down first.
SALIDAS = {"GMIniciarJuego", "GMVolverAlMenu", "GMBorrarPartida"}


def cubrir_al_salir(objects):
    def walk(o):
        for c in o["components"]:
            if c["type"] != "Button":
                continue
            calls = c["onClick"]
            for i, b in enumerate(calls):
                if b["operation"] in SALIDAS:
                    calls.insert(i, binding(ref("Fundido"), "FadeScript", "Desaparece"))
                    break
        for child in o["children"]:
            walk(child)
    for o in objects:
        walk(o)
    return objects


def menu_canvas_refs():
    refs = {
        "PalomaComprado": [ref("BotonAuto%d/Paloma" % n) for n in range(NUMERO_DE_AUTOS)],
        "CandadoAuto": [ref("BotonAuto%d/Candado" % n) for n in range(NUMERO_DE_AUTOS)],
        "FotoAuto": [ref("BotonAuto%d/Foto" % n) for n in range(NUMERO_DE_AUTOS)],
        "HabilidadDisponible": 0,
    }
    refs.update(nickname_refs())
    return refs


def menu_scene():
    return [
        camera((0, 1.9, -6.6), (12, 0, 0), [0.06, 0.07, 0.13, 1]),
        luz((-0.35, -1, 0.45), 1.1),
        game_manager(),
        nicknames(),
        sound_manager_ui(),
        musica("musica-menu"),
        # The two ad components stay for the whole game once the menu first makes them;
        # the menu's later copies remove themselves.
        obj("InterstitialAdMob", [comp("InterstitialAdMob")]),
        obj("RewardedAdMob", [comp("RewardedAdMob")]),
        escenario(),
        showroom(),
        canvas(menu_canvas_refs(), extra=[comp("PaginaControles", Boton=ref("TarjetaAjustes/Controles"),
                                                  Pagina=ref("PanelControlesAjustes"))],
               children=[
            menu_hud(),
            menu_principal(),
            selector_autos(),
            tienda_monedas(),
            panel_ajustes(),
            panel_debes_estar_conectado(),
            nickname_panel(),
            panel_partida_danada(),
            aviso(),
            cubierta(),
            intro(),
        ]),
    ]


# ---- the race -----------------------------------------------------------------------------------


def race_hud():
    # A wide window: one bar with the player, the coins, the progress in the middle and the
    # rivals by the pause button. A tall one: two rows, the progress and the rivals below.
    rivales = [badge("InsigniaRival%d" % (i + 1), "NivelEnemigo%d" % (i + 1), "1",
                     adapt(at(-136 - (3 - i) * 74, -23, 64, 64, "tr"),
                           at(-20 - (3 - i) * 74, -118, 64, 64, "tr")),
                     color=ROJO, sprite="star", size=30)
               for i in range(4)]
    # The coins' notice hides itself a while after each showing; nothing else hides it.
    avisos = [("EscudoText", "¡Escudo activado!", CIAN, ()),
              ("ControlesEnemigosDesactovadosText", "¡Rivales bloqueados!", NARANJA, ()),
              ("MonedasGanadasPorHabilidadText", "+100 monedas", AMARILLO, [comp("DeshabilitarObjeto", Tiempo=2)])]
    # The player's place: under the bar on the left of a wide window, big enough to read in
    # a glance; under the rivals on the right of a tall one, beside the notices.
    lugar = also(
        panel("InsigniaLugar", adapt(at(16, -124, 200, 132, "tl"), at(-16, -212, 190, 90, "tr")),
              color=[0, 0, 0, 0.55], blocks=False, children=[
                  label("LugarText", "1.º", adapt(at(0, -2, 200, 80, "t"), at(0, -2, 190, 58, "t")), size=54,
                        color=AMARILLO, bold=True),
                  label("DeText", "de 5", adapt(at(0, 6, 200, 40, "b"), at(0, 2, 190, 28, "b")), size=26,
                        color=BLANCO),
              ]),
        comp("LugarEnCarrera", Bandera=ref("BanderaManager/Bandera"), LugarText=ref("LugarText"),
             DeText=ref("DeText"), Animacion=ref("InsigniaLugar")),
        comp("Animator", clips=[{"on": "Cambio", "property": "scale", "rest": 1, "from": 1.3, "to": 1,
                                 "duration": 0.4, "easing": "smooth"}]))
    return group("PanelHUD", fill(), active=False, children=[
        lugar,
        panel("BarraHUD", adapt(strip("t", 110), strip("t", 200)), color=BARRA, sprite="", blocks=False,
              children=[
            button("BotonPausa", None, at(-20, -7, 96, 96, "tr"), [canvas_op("ActivarPanelPausa")],
                   color=[0, 0, 0, 0.5], icon="pause", icon_size=64, active=False),
            badge("InsigniaNivel1", "NivelPlayerText1", "1",
                  adapt(at(16, -15, 80, 80, "tl"), at(16, -10, 80, 80, "tl"))),
            # In a wide bar the name takes what the coins leave of the left half.
            label("ApodoPlayer1Text", "Apodo",
                  adapt(comp("UiRect", anchorMin=[0, 1], anchorMax=[0.5, 1], pivot=[0, 1],
                             anchoredPosition=[108, -20], sizeDelta=[-624, 70]),
                        at(108, -15, 330, 70, "tl")),
                  size=32, bold=True, align="left", min_pixels=APODO_MINIMO),
            # Wide enough for a five-digit purse on one line.
            panel("Monedero", adapt(at(-134, -17, 370, 76, "t", pivot=(1, 1)), at(-136, -12, 340, 76, "tr")),
                  color=[0, 0, 0, 0.4],
                  blocks=False, children=[
                      image("IconoMonedas", "coin", at(10, 0, 56, 56, "l")),
                      label("MonedasText", "Monedas: 0", fill(74, 10, 5, 5), size=30, bold=True, align="left"),
                  ]),
            panel("Meta", adapt(at(0, -8, 240, 94, "t"), at(16, -104, 240, 90, "tl")), color=[0, 0, 0, 0.4],
                  blocks=False, children=[
                      image("IconoMeta", "flag", at(12, 0, 56, 56, "l"), BLANCO),
                      label("ContadorMetrosMetaText", "Meta\n0/100", fill(74, 10, 2, 2), size=30, bold=True),
                  ]),
            label("Rivales", "Rivales", adapt(at(-432, -27, 130, 56, "tr"), at(-316, -122, 130, 56, "tr")),
                  size=30,
                  color=GRIS_TEXTO, align="right"),
            *rivales,
        ]),
        *[label(name, text, adapt(at(0, -150 - i * 70, 900, 60, "t"), at(0, -230 - i * 70, 660, 60, "t")),
                size=48, color=color, bold=True, active=False, extra=extra)
          for i, (name, text, color, extra) in enumerate(avisos)],
    ])


def race_controls():
    habilidades = [
        ("Vacio", "rounded", [1, 1, 1, 0.2], True),
        ("Dinero", "coin", BLANCO, False),
        ("Escudo", "shield", BLANCO, False),
        ("Nitro", "bolt", BLANCO, False),
        ("BloquearControles", "lock", BLANCO, False),
    ]
    iconos = [image("Imagen" + nombre, sprite, at(0, 8, 110, 110), color, active=shown)
              for nombre, sprite, color, shown in habilidades]
    return group("PanelControles", fill(), active=False, children=[
        button("BotonIzquierda", None, at(40, 40, 300, 300, "bl"), [canvas_op("PlayerControllerMoverIzquerda")],
               color=[0.15, 0.48, 0.94, 0.85], icon="arrow-left", icon_size=190, click=False),
        button("BotonDerecha", None, at(-40, 40, 300, 300, "br"), [canvas_op("PlayerControllerMoverDerecha")],
               color=[0.15, 0.48, 0.94, 0.85], icon="arrow-right", icon_size=190, click=False),
        # The nitro button with its gauge on its left. The fill's place is counted from the
        # middle of this group, which is the middle of the button. The fill is a strip that
        # climbs as it widens, its lower right corner on a rising diagonal: the gauge is the
        # wedge above that diagonal, and the strip marks how high the charge stands in it.
        group("Nitro", at(-190, 470, 480, 340, "br", pivot=(0.5, 0.5)), children=[
            button("BotonNitro", None, at(0, 0, 160, 160), [canvas_op("RivalesManagerNitroParaPlayer")],
                   color=AZUL, sprite="circle", icon="bolt", icon_size=100, animator={"Disponible": False},
                   click=False),
            label("TextoNitro", "Nitro", at(0, 112, 156, 44), size=32, bold=True),
            # Solid and outlined, so that it reads the same over any road and tints none of it.
            image("Borde", "wedge", at(-241.769, -96, 167.5, 198, "c", pivot=(0, 0)), BLANCO, tag=SUPERPUESTO),
            image("Barra", "wedge", at(-235.769, -90, 155.5, 186, "c", pivot=(0, 0)), [0.06, 0.07, 0.12, 1],
                  tag=SUPERPUESTO),
            image("Relleno", "", at(-229.769, -76, 0, 17.9433, "c", pivot=(0, 0)), VERDE_NITRO, tag=SUPERPUESTO),
        ]),
        group("Habilidad", at(190, 480, 320, 300, "bl", pivot=(0.5, 0.5)), children=[
            button("BotonHabilidad", None, at(0, 50, 200, 200), [canvas_op("UsarHabilidad")], color=MORADO,
                   sprite="circle", animator={"Disponible": False}, children=iconos, click=False),
            # Sized for the longest name an ability has, "BloquearControles".
            label("HabilidadText", "Vacio", at(0, -100, 320, 50), size=34, bold=True),
        ]),
    ])


def controles_bloqueados():
    # The covers lie over the lane buttons on purpose and take their touches.
    tapa = [0.55, 0.08, 0.1, 0.78]
    return group("ControlesBloqueadosPlayer", fill(), active=False, children=[
        panel("TapaIzquierda", at(40, 40, 300, 300, "bl"), color=tapa, tag=SUPERPUESTO, children=[
            image("CandadoIzquierdo", "lock", at(0, 0, 150, 150), BLANCO)]),
        panel("TapaDerecha", at(-40, 40, 300, 300, "br"), color=tapa, tag=SUPERPUESTO, children=[
            image("CandadoDerecho", "lock", at(0, 0, 150, 150), BLANCO)]),
        # The notice stands over the road, clear of the covers and the car.
        label("AvisoBloqueo", "¡Controles bloqueados!", adapt(at(0, 40, 900, 60), at(0, -450, 900, 60, "t")),
              size=50, color=[1, 0.45, 0.4, 1], bold=True),
        label("ContadorBloquearText", "5", adapt(at(0, -60, 220, 110), at(0, -520, 220, 110, "t")), size=100,
              bold=True),
    ])


def panel_iniciando_sesion():
    # The status sits on the right of a wide window, beside the list of players; above it in
    # a tall one. The list belongs to the match-making and closes with it; a local race,
    # which has no match-making, shows the names above the cars only.
    return backdrop("PanelIniciandoSesion", active=False, color=[0.03, 0.05, 0.12, 0.94], children=[
        image("IconoConexion", "gear", adapt(at(-320, 150, 140, 140, "r"), at(0, -170, 140, 140, "t")),
              AMARILLO),
        label("TextoConexion", "Buscando Sesion", adapt(at(-40, -20, 700, 200, "r"), at(0, -330, 940, 200, "t")),
              size=60, bold=True),
        panel_nombre_rivales(),
    ])


def panel_nombre_rivales():
    filas = []
    for i in range(4):
        filas.append(panel("Rival%d" % (i + 1), at(0, -176 - i * 80, 640, 70, "t"), color=CASILLA, blocks=False,
                           children=[
            # Lit as the rival joins, over the row.
            panel("CuadroRival%d" % (i + 1), fill(), color=[1, 0.8, 0.12, 0.45], blocks=False,
                  active=False, tag=SUPERPUESTO),
            image("IconoRival%d" % (i + 1), "circle", at(18, 0, 40, 40, "l"), ROJO),
            label("NombreRival%d" % (i + 1), "", fill(76, 20, 5, 5), size=36, bold=True, align="left"),
        ]))
    return panel("PanelNombreRivales", adapt(at(40, 0, 700, 520, "l"), at(0, -150, 700, 520)), blocks=False,
                 active=False, children=[
        label("TituloJugadores", "Jugadores", at(0, -20, 640, 60, "t"), size=44, color=AMARILLO,
              bold=True),
        panel("FilaJugador", at(0, -92, 640, 70, "t"), color=[0.12, 0.42, 0.2, 1], blocks=False, children=[
            badge("InsigniaNivel3", "NivelPlayerText3", "1", at(10, 0, 58, 58, "l"), size=26),
            label("ApodoPlayer3Text", "Apodo", fill(76, 20, 5, 5), size=36, bold=True, align="left"),
        ]),
        *filas,
    ])


def panel_carrera_comienza():
    return panel("PanelCarreraComienza", adapt(at(0, -140, 600, 340, "t"), at(0, -230, 600, 340, "t")),
                 color=[0.03, 0.05, 0.12, 0.8], blocks=False, active=False, children=[
                     image("Bola1", "circle", at(-200, 0, 120, 120), GRIS_LUZ, children=[
                         image("FormaBola1", "square", at(0, 0, 64, 64), TINTA, active=False)]),
                     image("Bola2", "circle", at(200, 0, 120, 120), GRIS_LUZ, children=[
                         image("FormaBola2", "square", at(0, 0, 64, 64), TINTA, active=False)]),
                     label("ContadorInicioCarrera", "3", at(0, 0, 240, 260), size=220, bold=True),
                 ])


def panel_pausa():
    # A card of its own over the race (in an online race nothing else covers the road).
    return panel("PanelPausa", adapt(at(0, 0, 1200, 720), at(0, 0, 960, 1060)), active=False, tag=CAPA,
                 children=[
        label("TituloPausa", "Pausa", at(0, -30, 800, 100, "t"), size=84, color=AMARILLO, bold=True),
        panel("TarjetaJugador", adapt(at(36, -150, 580, 350, "tl"), at(0, -150, 900, 300, "t")), color=CASILLA,
              blocks=False, children=[
                  badge("InsigniaNivel2", "NivelPlayerText2", "1", at(20, -20, 120, 120, "tl"), size=52),
                  label("ApodoPlayer2Text", "Apodo", band(156, 30, 24, 60), size=44, bold=True, align="left"),
                  label("NivelPlayerText3Detallado", "Nivel: 1", band(156, 94, 24, 50), size=36,
                        color=AMARILLO, bold=True, align="left"),
                  label("ExperienciaFaltanteText", "Faltan 900 de EXP para el siguiente nivel",
                        band(20, 180, 20, 46), size=23, color=GRIS_TEXTO, align="left"),
                  label("Piloto", "Piloto:", at(20, -240, 120, 46, "tl"), size=30, color=GRIS_TEXTO,
                        align="left"),
                  label("NickNameText", "", band(146, 240, 20, 46), size=30, bold=True, align="left"),
              ]),
        button("Continuar", "Continuar", adapt(at(-36, -150, 520, 110, "tr"), at(0, -470, 900, 110, "t")),
               [canvas_op("ContinaurJuego")], color=VERDE, text_size=50, icon="play", back=True),
        button("VolverAlMenuPausa", "Volver al menú",
               adapt(at(-36, -280, 520, 110, "tr"), at(0, -600, 900, 110, "t")),
               [canvas_op("GMVolverAlMenu")], color=NARANJA, text_size=46, icon="arrow-left"),
        marcada(button("Sonido", "Desactivar Sonido", adapt(at(-36, -410, 520, 90, "tr"), at(0, -730, 900, 100, "t")),
                       [canvas_op("GMSilenciarJuego")], color=PIZARRA, text_size=40,
                       text_name="ActivarDesactivarSonidoText"), "Silencio", 1),
        label("Graficos", "Gráficos", adapt(at(0, -524, 400, 50, "t"), at(0, -850, 400, 50, "t")), size=38,
              color=GRIS_TEXTO),
        *quality_buttons("Calidad", -630, "t", w=220, h=90, tall_y=-965),
    ])


def panel_fin_de_carrera():
    return backdrop("PanelFinDeCarrera", active=False, color=[0, 0, 0, 0.55], children=[
        panel("TarjetaFin", adapt(at(0, 0, 1160, 680), at(0, 0, 960, 760)), children=[
            image("BanderaFin", "flag", at(0, -30, 110, 110, "t"), BLANCO),
            label("TituloFinDeCarreraText", "Fin de la carrera", adapt(at(0, -150, 1080, 100, "t"),
                                                                        at(0, -150, 880, 100, "t")),
                  size=76, color=AMARILLO, bold=True),
            label("TextoGanadorDeCarreraText", "", adapt(at(0, -260, 1080, 80, "t"), at(0, -260, 880, 80, "t")),
                  size=54, bold=True),
            label("DescripcionDePuntosMonedasGanadasText", "",
                  adapt(at(0, -350, 1080, 140, "t"), at(0, -350, 880, 190, "t")), size=38, color=GRIS_TEXTO),
            button("VolverAlMenuFin", "Volver al menú", at(0, 50, 560, 120, "b"), [canvas_op("GMVolverAlMenu")],
                   color=NARANJA, text_size=52, icon="arrow-left"),
        ]),
    ])


def panel_conexion_interrumpida():
    return backdrop("PanelConexionInterrumpida", active=False, children=[
        panel("TarjetaConexionPerdida", adapt(at(0, 0, 1000, 420), at(0, 0, 960, 420)), children=[
            label("SePerdioLaConexion", "Se perdió la conexión", at(0, -70, 880, 100, "t"), size=60,
                  bold=True),
            button("VolverAlMenuConexion", "Volver al menú", at(0, 50, 560, 120, "b"),
                   [canvas_op("GMVolverAlMenu")], color=NARANJA, text_size=52, icon="arrow-left"),
        ]),
    ])


def reserva_del_menu():
    """Copies of the showroom's and the shop's widgets, kept hidden: the race writes them at
    its start like the menu does, and never shows them."""
    palomas = [image("Paloma%d" % n, "check", at(0, 0, 40, 40), VERDE, active=False)
               for n in range(NUMERO_DE_AUTOS)]
    return group("ReservaDelMenu", at(0, 0, 400, 300), active=False, children=[
        label("ValorAutos", "Valor: 0", at(0, 100, 380, 60), size=36),
        label("ValorAutoText", "Valor: 0", at(0, 40, 380, 60), size=36),
        button("BotonComprarQuitarAnuncios", "Eliminar anuncios (20000 monedas)", at(0, -60, 380, 80), [],
               text_size=18, text_name="TextoEliminarAnuncios"),
        group("Palomas", at(0, -130, 380, 40), children=palomas),
    ])


def race_canvas_refs():
    refs = {
        "ImagenHabilidades": [ref("Imagen" + n) for n in
                              ["Vacio", "Dinero", "Escudo", "Nitro", "BloquearControles"]],
        "DuracionBloquearControles": 5,
        "HabilidadDisponible": 0,
        "NombreRivalText": [ref("NombreRival%d" % (i + 1)) for i in range(4)],
        "NombreRivalImagenCuadro": [ref("CuadroRival%d" % (i + 1)) for i in range(4)],
        "NivelesEnemigos": [ref("NivelEnemigo%d" % (i + 1)) for i in range(4)],
        "PalomaComprado": [ref("Paloma%d" % n) for n in range(NUMERO_DE_AUTOS)],
    }
    refs.update(nickname_refs())
    return refs


# ---- the rivals --------------------------------------------------------------------------------

# Each rival template: its body (a shape of its own, never a showroom car's) and where it
# stands on the road at the start, ahead of the player (z = 0) on a staggered grid. The
# rival field draws four of them and gives each a lane; the lane sets x.
RIVALES = [("RivalCupe", "car:rival0", -6.0), ("RivalFamiliar", "car:rival1", -2.5),
           ("RivalGranTurismo", "car:rival2", 1.5), ("RivalHotRod", "car:rival3", 4.5),
           ("RivalPrototipo", "car:rival4", 7.5)]
# A car body is 0.8 high and centred on its car, like the player's body.
CARROCERIA = (1.28, 0.8, 2.72)


def rival_template(n):
    """A rival car: its driver and the box collider that meets obstacles, boxes, markers
    and the flag on the root; the body, the hurt box (its own layer, which meets only the
    obstacles' damaging parts), the shield, the smoke and the name label below it."""
    name, shape, z = RIVALES[n]
    w, h, l = CARROCERIA

    def box(dw, dh, dl):
        return [round(w + dw, 3), round(h + dh, 3), round(l + dl, 3)]

    return obj(name, [
        comp("RivalesScript", VelocidadDeMovimiento=0.2, PosicionY=0, TiempoRecargaNitro=10,
             TiempoDuracionEscudo=6, Partes=ref("Cuerpo"), HurtBox=ref("HurtBox"), Escudo=ref("Escudo"),
             EfectoHumo=ref("Humo"), PartesEscudo=[ref("Burbuja")], NombreENRival=ref("Nombre")),
        comp("BoxCollider", size=box(0, 0, 0)),
    ], [
        mesh("Cuerpo", shape, CARROCERIA, layer="Autos"),
        obj("HurtBox", [comp("BoxCollider", size=box(-0.1, -0.1, -0.2), isTrigger=True),
                        comp("RivalesHurtBox")], layer="Golpes"),
        obj("Escudo", active=False, children=[
            mesh("Burbuja", "shield", box(0.8, 1.0, 0.8), "Escudo", position=(0, 0.1, 0))]),
        mesh("Humo", "smoke", (1.3, 1.0, 1.3), position=(0, 0.3, -l / 2), active=False),
        obj("Nombre", [comp("Label3D", text="", size=0.35)], position=(0, 1.4, 0), active=False),
    ], tag="Rival", layer="Autos", position=(0, 0, z))


TEMPLATES = [(RIVALES[n][0], (lambda n=n: rival_template(n))) for n in range(len(RIVALES))]

# The grid: a rival in one of the three left lanes starts 24 m further back than its
# model's place, one in the fourth lane 16 m further ahead and one in the right lane 22 m.
# Every start lies short of the far end of the zone that pulls a rival too far ahead back,
# so that rule holds for every car from the first frame. The lanes are drawn each race:
# most races put a rival or two far ahead to be caught. Tuned with the simulator (its
# table in the README).
SALIDA_POR_CARRIL = [-24, -24, -24, 16, 22]


SPAWNERS = ["SpawnPropsLeft", "SpawnPropsRight", "SpawnObstaculos", "SpawnCajas", "BanderaManager",
            "PropsManagerObjeto"]

# The world runs towards the cars at the speed of the road's lines.
VELOCIDAD_CAMINO = 22
SUELO = -0.42  # the grass's top, on which the scenery stands


def bandera():
    """The race clock and the finish: an arch across the road that comes out after the race
    time, far enough ahead to reach the player as the progress counter reaches 100. Its
    trigger sits on "Detectores", which meets only the cars' own layer "Autos": a hit zone,
    a shield, a box or an obstacle must never sit on "Autos", or it would be ranked."""
    arco = obj("Bandera", [comp("BanderaScript", speed=VELOCIDAD_CAMINO, Ganador="", ContadorDeganadores=0),
                           comp("BoxCollider", center=[0, 0, 0], size=[11, 2, 1], isTrigger=True)],
               [mesh("Arco", "flag", (10.6, 5.4, 0.3), position=(0, 2.3, 0))],
               active=False, layer="Detectores", position=(0, 0, 95))
    return obj("BanderaManager", [comp("BanderaManager", DuracionCarrera=96, Bandera=ref("BanderaManager/Bandera"))],
               [arco], active=False)


def lugares():
    """The place markers: invisible zones across the road, one every 4 units (a rival's
    nitro glide), numbered by how far ahead of the player they lie; 5 is too far ahead."""
    def marcador(numero, z, largo):
        return obj("Lugar%d" % numero, [comp("PosicionDeRivalesScript", NumeroDeLugar=numero),
                                        comp("BoxCollider", center=[0, 0, 0], size=[10, 2, largo], isTrigger=True)],
                   layer="Detectores", position=(0, 0, z))
    zonas = [marcador(n, 4 * n, 4) for n in range(-2, 5)] + [marcador(5, 24, 12)]
    return obj("PosicionesDeRivales", [comp("PosicionDeRivalesManager", NumeroDeLugarMasAlto=0)], zonas)


# Roadside props of one side: (name, shape, size, material, turned towards the road).
def _props_de_un_lado(lado):
    props = []
    for k in range(16):
        alto = 4 + (k * 7 % 4)
        props.append(("Arbol%d" % k, "tree", (alto * 0.6, alto, alto * 0.6), None, False))
    for k in range(6):
        props.append(("Farola%d" % k, "lamp", (1.6, 4.3, 0.3), None, True))
    for k in range(4):
        props.append(("Cartel%d" % k, "sign", (2.6, 2.9, 0.2), None, False))
    for k in range(6):
        props.append(("Roca%d" % k, "rock", (1.2 + 0.3 * (k % 3), 0.7 + 0.2 * (k % 2), 1.0 + 0.2 * (k % 3)), None, False))
    for k in range(4):
        props.append(("Casa%d" % k, "building", (5, 6 + 2 * k, 6), "Edificio%d" % (1 + k % 3), False))
    out = []
    for name, shape, size, material, hacia_camino in props:
        giro = 0 if (lado < 0) == hacia_camino else 180
        if shape == "sign":
            giro = 180  # its face towards the oncoming cars
        out.append(obj(name, [comp("MoverProp", TiempoParaDesactivar=11, speed=VELOCIDAD_CAMINO)],
                       [mesh("Forma", shape, size, material, position=(0, SUELO + size[1] / 2, 0),
                             rotation=(0, giro, 0) if giro else None)],
                       active=False, position=(lado * 9, 0, 210)))
    return out


def spawn_props(nombre, lado):
    """One side's scenery: a prop every 0.3 s or so, at one of five places ahead, from 7.5
    to 17 units out from the middle of the road (past the kerb, the houses narrow enough)."""
    puntos = [obj("Punto%d" % i, position=(lado * x, 0, 200 + 5 * i))
              for i, x in enumerate([7.5, 9, 11, 13.5, 17])]
    props = _props_de_un_lado(lado)
    return obj(nombre, [comp("SpawnProps",
                             SpawnPoint=[ref(nombre + "/" + p["name"]) for p in puntos],
                             Props=[ref(nombre + "/" + p["name"]) for p in props],
                             TiempoParaSpawnear=0.3, NumeroSpawnPoint=0, NumeroProp1=0)],
               puntos + props, active=False)


def props_de_la_carretera():
    return [
        spawn_props("SpawnPropsLeft", -1),
        spawn_props("SpawnPropsRight", 1),
        obj("PropsManagerObjeto", [comp("PropsManager", SpawnPropsLeft=ref("SpawnPropsLeft"),
                                        SpawnPropsRight=ref("SpawnPropsRight"))], active=False),
    ]


def salida():
    """The start area, the main scenery: the chequered line, the gantry with its lights, the
    stands on both sides and the first stretch of roadside. It stands through the
    countdown, then drifts away and is switched off once all of it has passed the cars."""
    cuadros = [mesh("Cuadro%d_%d" % (fila, col), "box", (0.75, 0.02, 0.75), "LineaCarril",
                    position=(-4.125 + col * 0.75, -0.39, 5.6 + fila * 0.75))
               for fila in range(2) for col in range(12) if (fila + col) % 2 == 0]
    portico = [
        mesh("PilarIzquierdo", "box", (0.5, 5.4, 0.5), "Portico", position=(-5.6, 2.3, 6.4)),
        mesh("PilarDerecho", "box", (0.5, 5.4, 0.5), "Portico", position=(5.6, 2.3, 6.4)),
        mesh("Viga", "box", (11.7, 1.0, 0.6), "Portico", position=(0, 4.6, 6.4)),
        *[mesh("Luz%d" % i, "sphere", (0.45, 0.45, 0.2), "LuzNeon", position=(-1.6 + 0.8 * i, 4.6, 6.05))
          for i in range(5)],
    ]
    gradas = []
    for lado, nombre in ((-1, "Izquierda"), (1, "Derecha")):
        for escalon in range(3):
            gradas.append(mesh("Grada%s%d" % (nombre, escalon), "box", (1.6, 0.8 * (escalon + 1), 34), "Podio",
                               position=(lado * (7.4 + 1.6 * escalon), SUELO + 0.4 * (escalon + 1), 14)))
        gradas.append(mesh("Edificio%s" % nombre, "building", (10, 18, 10), "Edificio%d" % (2 if lado < 0 else 3),
                           position=(lado * 20, SUELO + 9, 26)))
    # The roadside up to where the first roadside props appear, so that the road is not
    # bare while they come down it.
    orilla = []
    for lado, nombre in ((-1, "Izquierda"), (1, "Derecha")):
        for k in range(12):
            z = 40 + 14 * k + (5 if lado > 0 else 0)
            if k % 4 == 3:
                orilla.append(mesh("Farola%s%d" % (nombre, k), "lamp", (1.6, 4.3, 0.3),
                                   position=(lado * 7.5, SUELO + 2.15, z), rotation=(0, 0 if lado < 0 else 180, 0)))
            else:
                alto = 4 + (k * 5 % 4)
                orilla.append(mesh("Arbol%s%d" % (nombre, k), "tree", (alto * 0.6, alto, alto * 0.6),
                                   position=(lado * (8 + k * 3 % 7), SUELO + alto / 2, z)))
    c = comp("PropsPrincipales", TiempoParaDesactivar=11, speed=VELOCIDAD_CAMINO)
    c["enabled"] = False  # the race start sets it going
    return obj("Salida", [c], cuadros + portico + gradas + orilla)



# ---- obstacles, hits and the shield ---------------------------------------------------------

CARRILES = [-3.6, -1.8, -0.05, 1.7, 3.45]
SUELO = -0.4                 # the road's surface, under the cars' wheels
VELOCIDAD_PISTA = 22         # metres a second: what lies on the road runs with its lines
AVISO = 10                   # the zone ahead of an obstacle in which a rival senses it

# Each kind: its name, the look of its damaging part and that part's size, in metres.
OBSTACULOS = [
    ("Barrera", "barrier", (1.7, 0.95, 0.35)),
    ("Conos", "conerow", (1.6, 0.9, 0.8)),
    ("Barril", "barrel", (0.9, 1.2, 0.9)),
    ("Roca", "rock", (1.5, 1.0, 1.3)),
    ("Pinchos", "spikes", (1.7, 0.35, 0.9)),
]
OBSTACULOS_POR_TIPO = 2


def obstaculo(name, shape, size):
    """An obstacle: the top object is what the rivals sense, ahead of it along the road; its
    child "Dano" is the part that hurts, and looks it."""
    w, h, d = size
    dano = obj("Dano", [comp("MeshRenderer", shape=shape, size=list(size)),
                        comp("BoxCollider", size=[w, h, d], isTrigger=True)],
               tag="ObstaculoDano", layer="Obstaculo", position=(0, h / 2, 0))
    return obj(name, [comp("MovimientoObstaculo", TiempoParaDesactivar=6.5, speed=VELOCIDAD_PISTA),
                      comp("BoxCollider", center=[0, 0.6, d / 2 - AVISO / 2], size=[1.2, 1.2, AVISO],
                           isTrigger=True)],
               [dano], active=False, tag="Obstaculo", layer="Obstaculo", position=(0, SUELO, 120))


def spawn_obstaculos():
    """The spawner, switched on at the race start, with its obstacles (they leave it for the
    road at once) and a spawn point ahead in each lane."""
    nombres = ["%s%d" % (kind, n + 1) for kind, _, _ in OBSTACULOS for n in range(OBSTACULOS_POR_TIPO)]
    puntos = ["Punto%d" % (i + 1) for i in range(len(CARRILES))]
    return obj("SpawnObstaculos", [comp("SpawnObstaculos",
                                        SpawnPoint=[ref("SpawnObstaculos/" + p) for p in puntos],
                                        Obstaculos=[ref("SpawnObstaculos/" + n) for n in nombres],
                                        TiempoParaSpawnear=1.0, NumeroSpawnPoint=0, NumeroObstaculo=0,
                                        TiempoDesactivarControles=5)],
               [obstaculo("%s%d" % (kind, n + 1), shape, size)
                for kind, shape, size in OBSTACULOS for n in range(OBSTACULOS_POR_TIPO)] +
               [obj(p, position=(x, 0, 120)) for p, x in zip(puntos, CARRILES)],
               active=False)


# ---- item boxes ----------------------------------------------------------------------------

CAJAS_Z = 130         # ahead of where the obstacles appear, so a box never sits in one
CAJAS_CADA = 8        # seconds between two waves
CAJAS_VIDA = 7        # whole seconds on the road: gone past the camera before the next wave


def caja(name):
    """An item box: a glowing yellow cube with a question mark, dark once a car took it. Its
    trigger is on "Detectores", which meets only the cars' own colliders."""
    return obj(name, [comp("MeshRenderer", shape="itembox", size=[0.9, 0.9, 0.9], material="CajaNormal"),
                      comp("BoxCollider", size=[0.9, 0.9, 0.9], isTrigger=True),
                      comp("CajaScript", MaterialOriginal="CajaNormal", MaterialOscuro="CajaOscura",
                           TiempoParaDesactivar=CAJAS_VIDA, speed=VELOCIDAD_PISTA)],
               active=False, tag="Caja", layer="Detectores", position=(0, 0.3, CAJAS_Z))


def spawn_cajas():
    """The box spawner, switched on at the race start: a row of boxes across the five lanes
    each wave, floating just over the road."""
    nombres = ["Caja%d" % (i + 1) for i in range(len(CARRILES))]
    puntos = ["PuntoCaja%d" % (i + 1) for i in range(len(CARRILES))]
    return obj("SpawnCajas", [comp("SpawnCajas", TiempoDeSpawn=CAJAS_CADA,
                                   SpawnPoints=[ref("SpawnCajas/" + p) for p in puntos],
                                   Cajas=[ref("SpawnCajas/" + n) for n in nombres])],
               [caja(n) for n in nombres] + [obj(p, position=(x, 0.3, CAJAS_Z)) for p, x in zip(puntos, CARRILES)],
               active=False)


def golpes_del_jugador_refs():
    return {"HurtBox": ref("Player/HurtBox"), "EfectoHumo": ref("Player/EfectoHumo"),
            "Escudo": ref("Player/Escudo"), "PartesEscudo": [ref("Escudo/Burbuja"), ref("Escudo/Aro")],
            "TiempoDuracionEscudo": 5, "MarcaGolpe": ref("Player/MarcaGolpe"),
            "MarcaFinEscudo": ref("Player/MarcaFinEscudo")}


def golpes_del_jugador():
    """The car's hit zone, its shield (a bubble and a glowing ring on the road) and its smoke."""
    humo = [obj("Humo%d" % i, [comp("MeshRenderer", shape="smoke", size=[0.8 + 0.3 * i] * 3, material="Humo",
                                    transparent=True)], position=(0.25 * (i - 1), 0.4 + 0.35 * i, 0.9 - 0.7 * i))
            for i in range(3)]
    return [
        obj("HurtBox", [comp("BoxCollider", size=[1.2, 0.8, 2.6], isTrigger=True), comp("HurtPlayer")],
            layer="Golpes"),
        obj("Escudo", [comp("BoxCollider", size=[2.4, 1.8, 4.2], isTrigger=True), comp("EscudoScript")],
            layer="Golpes", active=False, children=[
                obj("Burbuja", [comp("MeshRenderer", shape="shield", size=[2.3, 1.7, 4.0], material="Escudo",
                                     transparent=True)], position=(0, 0.05, 0)),
                obj("Aro", [comp("MeshRenderer", shape="cylinder", size=[2.6, 0.04, 4.3], material="Escudo",
                                 transparent=True)], position=(0, SUELO + 0.03, 0)),
            ]),
        obj("EfectoHumo", active=False, children=humo),
        # Reduced flashing: a steady ring round the car in place of a blink.
        obj("MarcaGolpe", [comp("MeshRenderer", shape="cylinder", size=[2.2, 0.05, 3.9], material="MarcaGolpe",
                                transparent=True)], position=(0, SUELO + 0.04, 0), active=False),
        obj("MarcaFinEscudo", [comp("MeshRenderer", shape="cylinder", size=[2.8, 0.05, 4.5],
                                    material="MarcaFinEscudo", transparent=True)],
            position=(0, SUELO + 0.05, 0), active=False),
    ]


def llamas_nitro():
    """Two flames out of the exhausts at the car's tail while the nitro burns; they stream
    back along -z from where their group stands, so its scale along z is their length."""
    llamas = [mesh("Llama" + lado, "flame", (0.26, 0.22, 0.6), position=(x, 0, -0.3))
              for lado, x in (("Izquierda", -0.45), ("Derecha", 0.45))]
    return obj("LlamasNitro", [comp("LlamasNitro", Llamas=ref("Player/LlamasNitro/Llamas"), Parpadeo=0.18)],
               position=(0, -0.18, -1.45), children=[obj("Llamas", active=False, children=llamas)])


def race_scene():
    # The car holds its place at the origin and the world runs towards it along -z; the
    # camera point sits behind and above it and the camera looks a little ahead of the car.
    # A car body is centred on its car and 0.8 high, so the road's surface lies at -0.4.
    return [
        camera((0, 2.2, -5), (10, 0, 0), [0.45, 0.7, 0.95, 1], extra=[
            comp("FollowCamera", TargetTag="CameraPoint", Offset=[0, 0, 0]), comp("CMVirtualCamera")]),
        luz((-0.4, -1, 0.5), 1.0),
        game_manager(**{name: ref(name) for name in SPAWNERS}),
        # Watches the connection of an online race; the game state switches it off for a
        # local one.
        obj("VerificarConexionInternet", [comp("VerificarConexionInternetScript")]),
        nicknames(),
        sound_manager_ui(),
        sounds_manager(),
        sounds_manager_rivales(),
        musica("musica-carrera", reloj=ref("BanderaManager")),
        obj("CameraPoint", tag="CameraPoint", position=(0, 2.2, -5)),
        # Its lines stand still until the race start switches their scroll on.
        mesh("Carretera", "road", (9, 0.1, 400), "Asfalto", position=(0, -0.45, 190),
             extra=[dict(comp("RoadScroll", speed=22), enabled=False)]),
        # The grass starts where the kerbs end (4.5 m out and 0.32 m wide): the kerbs are
        # closed boxes standing from under the grass to above it, so grass under them would
        # be drawn on every frame and never seen.
        mesh("PastoIzquierdo", "box", (79.68, 0.1, 400), "Pasto", position=(-44.66, -0.47, 190)),
        mesh("PastoDerecho", "box", (79.68, 0.1, 400), "Pasto", position=(44.66, -0.47, 190)),
        # The body is a copy of the chosen car's template, made at the start of the race.
        obj("Player", [comp("PlayerController",
                            NumeroDeAuto=["template:Auto%d" % n for n in range(NUMERO_DE_AUTOS)],
                            NombreJugadorText=ref("Player/Nombre"), **golpes_del_jugador_refs()),
                       comp("BoxCollider", center=[0, 0, 0], size=[1.6, 1.0, 3.4]), comp("DeteccionCajaScript")],
            layer="Autos", position=(-0.05, 0, 0), children=[
            obj("Cuerpo", layer="Autos", position=(0, 0, 0)),
            # The player's own name hangs just under the back of the car as the camera sees
            # it, clear of the lane ahead.
            obj("Nombre", [comp("Label3D", text="", size=0.2, own=True)], layer="Autos", position=(0, 0, -1.9)),
            *golpes_del_jugador(),
            llamas_nitro(),
        ]),
        # After the player's car, whose lane it writes at its creation.
        obj("RivalesManager", [comp("RivalesManager", Rival=["template:" + name for name, _ in TEMPLATES],
                                    SalidaPorCarril=SALIDA_POR_CARRIL)]),
        spawn_cajas(),
        spawn_obstaculos(),
        bandera(),
        lugares(),
        *props_de_la_carretera(),
        salida(),
        canvas(race_canvas_refs(), [
            # Where the player's car shows: the race's widgets keep clear of it.
            group("Pista", adapt(span(0.39, 0.12, 0.59, 0.36), span(0.39, 0.33, 0.59, 0.45)), tag=ESPACIO),
            race_hud(),
            race_controls(),
            controles_bloqueados(),
            panel_iniciando_sesion(),
            panel_carrera_comienza(),
            backdrop("FondoPausaOffline", active=False, color=[0, 0, 0, 0.6]),
            panel_pausa(),
            panel_fin_de_carrera(),
            panel_conexion_interrumpida(),
            reserva_del_menu(),
            nickname_panel(),
            aviso(),
            cubierta(),
        ], extra=[comp("NitroUIScript", Relleno=ref("Relleno"), Velocidad=0.05, CantidadParaRestar=5)]),
    ]


# ---- writing ------------------------------------------------------------------------------------


class SceneError(Exception):
    pass


def _paths(objects):
    out = []

    def walk(o, prefix):
        path = prefix + o["name"]
        out.append((path, o))
        for c in o["children"]:
            walk(c, path + "/")

    for o in objects:
        walk(o, "")
    return out


def resolve(scene_name, objects):
    """Turns every ref() into "@Path/From/Top"; a name that picks no object or several is
    an error, so that a reference always means the one object it was written for."""
    paths = _paths(objects)
    seen = {}
    for path, _ in paths:
        if path in seen:
            raise SceneError("%s: two objects at '%s'" % (scene_name, path))
        seen[path] = True

    def find(r):
        hits = [p for p, _ in paths if p == r.key or p.endswith("/" + r.key)]
        if len(hits) != 1:
            what = "no object" if not hits else "%d objects (%s)" % (len(hits), ", ".join(hits))
            raise SceneError("%s: ref(%r) picks %s" % (scene_name, r.key, what))
        return "@" + hits[0]

    def walk(v):
        if isinstance(v, Ref):
            return find(v)
        if isinstance(v, dict):
            return {k: walk(x) for k, x in v.items()}
        if isinstance(v, list):
            return [walk(x) for x in v]
        return v

    return [walk(o) for o in objects]


def _materials():
    with open(os.path.join(DATA, "proyecto.json"), encoding="utf-8") as f:
        return set(json.load(f).get("materials", {}))


def check_materials(scene_name, objects, known):
    for path, o in _paths(objects):
        for c in o["components"]:
            m = c.get("material")
            if m is not None and m not in known:
                raise SceneError("%s: '%s' wears the material '%s', which data/proyecto.json lacks"
                                 % (scene_name, path, m))


def _layout(o, parent_rect, tall_window=False):
    kinds = ["UiRectTall", "UiRect"] if tall_window else ["UiRect"]
    r = next((c for k in kinds for c in o["components"] if c["type"] == k), None)
    if r is None:
        return parent_rect
    px, py, pw, ph = parent_rect
    ax0, ay0 = px + r["anchorMin"][0] * pw, py + r["anchorMin"][1] * ph
    ax1, ay1 = px + r["anchorMax"][0] * pw, py + r["anchorMax"][1] * ph
    w, h = (ax1 - ax0) + r["sizeDelta"][0], (ay1 - ay0) + r["sizeDelta"][1]
    cx = ax0 + (ax1 - ax0) * r["pivot"][0] + r["anchoredPosition"][0]
    cy = ay0 + (ay1 - ay0) * r["pivot"][1] + r["anchoredPosition"][1]
    return (cx - w * r["pivot"][0], cy - h * r["pivot"][1], w, h)


class _Face:
    """Advance widths of a TrueType face, enough to tell how wide a caption is drawn: the
    front end sizes its text so that ascent plus descent is the label's font size."""

    def __init__(self, path):
        import struct
        d = open(path, "rb").read()
        tables = {}
        for i in range(struct.unpack(">H", d[4:6])[0]):
            tag, _, off, _ = struct.unpack(">4sIII", d[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        h = tables["hhea"]
        ascent, descent = struct.unpack(">hh", d[h + 4:h + 8])
        self.height = float(ascent - descent)
        count = struct.unpack(">H", d[h + 34:h + 36])[0]
        m = tables["hmtx"]
        self.advances = [struct.unpack(">H", d[m + 4 * i:m + 4 * i + 2])[0] for i in range(count)]
        c = tables["cmap"]
        sub = None
        for i in range(struct.unpack(">H", d[c + 2:c + 4])[0]):
            pid, eid, off = struct.unpack(">HHI", d[c + 4 + 8 * i:c + 12 + 8 * i])
            if (pid, eid) == (3, 1):
                sub = c + off
        segs = struct.unpack(">H", d[sub + 6:sub + 8])[0] // 2
        p = sub + 14
        self.ends = struct.unpack(">%dH" % segs, d[p:p + 2 * segs])
        p += 2 * segs + 2
        self.starts = struct.unpack(">%dH" % segs, d[p:p + 2 * segs])
        p += 2 * segs
        self.deltas = struct.unpack(">%dh" % segs, d[p:p + 2 * segs])
        p += 2 * segs
        self.range_at = p
        self.ranges = struct.unpack(">%dH" % segs, d[p:p + 2 * segs])
        self.data = d

    def glyph(self, cp):
        import struct
        for i, end in enumerate(self.ends):
            if cp <= end:
                if cp < self.starts[i]:
                    return 0
                if self.ranges[i] == 0:
                    return (cp + self.deltas[i]) & 0xFFFF
                at = self.range_at + 2 * i + self.ranges[i] + 2 * (cp - self.starts[i])
                g = struct.unpack(">H", self.data[at:at + 2])[0]
                return (g + self.deltas[i]) & 0xFFFF if g else 0
        return 0

    def width(self, text, size):
        total = 0
        for ch in text:
            g = self.glyph(ord(ch))
            total += self.advances[min(g, len(self.advances) - 1)]
        return total / self.height * size


_FACES = {}


def text_width(text, size, bold):
    """Width of one line of text in canvas units, in the face the desktop game draws with
    (an estimate when that font is not installed)."""
    path = "/usr/share/fonts/truetype/dejavu/DejaVuSans%s.ttf" % ("-Bold" if bold else "")
    if path not in _FACES:
        try:
            _FACES[path] = _Face(path)
        except (OSError, KeyError, TypeError):
            _FACES[path] = None
    face = _FACES[path]
    if face is None:
        return len(text) * size * (0.62 if bold else 0.56)
    return face.width(text, size)


def wrap(text, size, bold, width):
    """The widest line and the number of lines of a text broken at spaces to fit `width`,
    as the game breaks it."""
    widest, lines = 0, 0
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split(" "):
            longer = line + " " + word if line else word
            if line and text_width(longer, size, bold) > width:
                widest = max(widest, text_width(line, size, bold))
                lines += 1
                line = word
            else:
                line = longer
        widest = max(widest, text_width(line, size, bold))
        lines += 1
    return widest, lines


def layout_warnings(scene_name, objects):
    """Geometry a player would notice, in a 16:9 window and in a 9:16 one: a button off the
    screen, a caption too big for its box (the game would draw it smaller than it was meant
    to be). Overlaps are for the test suite, which lays every screen out at many sizes."""
    warnings = []
    for sw, sh in [CANVAS_SIZE, CANVAS_SIZE[::-1]]:
        warnings += _layout_warnings(scene_name, objects, sw, sh)
    return sorted(set(warnings), key=warnings.index)


def _layout_warnings(scene_name, objects, sw, sh):
    warnings = []
    tall_window = sw / sh < TALL_BELOW

    def walk(o, rect, path):
        here = _layout(o, rect, tall_window)
        comps = {c["type"]: c for c in o["components"]}
        if "Button" in comps:
            x, y, w, h = here
            if x < -0.5 or y < -0.5 or x + w > sw + 0.5 or y + h > sh + 0.5:
                warnings.append("%s: button '%s' reaches off the screen %s" % (scene_name, path, here))
        if "Label" in comps:
            lab = comps["Label"]
            # A little room to spare: the game measures its baked glyphs, not these outlines.
            width, lines = wrap(lab["text"], lab["fontSize"], lab["bold"], here[2] * 0.95)
            if width > here[2] * 0.95 or lines * lab["fontSize"] > here[3] + 1:
                warnings.append("%s: '%s' (%r) needs %dx%d, its box is %dx%d (the game shrinks it)"
                                % (scene_name, path, lab["text"], width, lines * lab["fontSize"],
                                   here[2], here[3]))
        for c in o["children"]:
            walk(c, here, path + "/" + c["name"])

    for o in objects:
        if any(c["type"] == "Canvas" for c in o["components"]):
            for c in o["children"]:
                walk(c, (0, 0, sw, sh), o["name"] + "/" + c["name"])
    return warnings


def to_json(value, indent=0):
    """JSON with a 2-space indent, where a list of plain values ([x, y, z], a colour) stays
    on one line so that a scene reads and diffs well."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  %s: %s' % (pad, json.dumps(k, ensure_ascii=False), to_json(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(pad + "  " + to_json(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


SCENES = [("Menu", menu_scene), ("Juego", race_scene)]


def render(name, build, known_materials):
    objects = cubrir_al_salir(build())
    check_materials(name, objects, known_materials)
    for w in layout_warnings(name, objects):
        print("warning: " + w, file=sys.stderr)
    return to_json({"objects": resolve(name, objects)}) + "\n"


def render_template(name, build, known_materials):
    """A template file holds one object; its references start from that object."""
    root = build()
    check_materials(name, [root], known_materials)
    return to_json(resolve(name, [root])[0]) + "\n"


def main(argv):
    only_check = "--check" in argv[1:]
    known = _materials()
    stale = []
    jobs = [("scenes", name, build, render) for name, build in SCENES]
    jobs += [("templates", name, build, render_template) for name, build in TEMPLATES]
    for folder, name, build, how in jobs:
        try:
            text = how(name, build, known)
        except SceneError as e:
            print("error: %s" % e, file=sys.stderr)
            return 1
        path = os.path.join(DATA, folder, name + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except FileNotFoundError:
            current = None
        if current == text:
            continue
        if only_check:
            stale.append(path)
            continue
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print("wrote " + os.path.relpath(path, ROOT))
    if stale:
        for p in stale:
            print("out of date: " + os.path.relpath(p, ROOT), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
