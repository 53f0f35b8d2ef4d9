#!/usr/bin/env python3
"""Writes the two scenes of Cinco Carriles: data/scenes/Menu.json and data/scenes/Juego.json.

This file is where the scenes are made; the JSON files are its output and are never edited
by hand. Run it from anywhere:

    python3 tools/scenes/build_scenes.py           # writes both scenes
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
NUMERO_DE_AUTOS = 19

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


def strip(edge, height):
    """A full-width band of that height along the top ("t") or the bottom ("b")."""
    y = 1 if edge == "t" else 0
    return comp("UiRect", anchorMin=[0, y], anchorMax=[1, y], pivot=[0.5, y],
                anchoredPosition=[0, 0], sizeDelta=[0, height])


def ui(name, rect, components=(), children=(), active=True):
    return obj(name, [rect] + list(components), children, active=active, layer="UI")


# ---- widgets ----------------------------------------------------------------------------


def group(name, rect, children=(), active=True):
    """An invisible container: it draws nothing and takes no touches."""
    return ui(name, rect, [], children, active)


def panel(name, rect, children=(), color=TARJETA, sprite="rounded", blocks=True, active=True):
    """A coloured panel; `blocks` makes it take the touches over its whole area."""
    return ui(name, rect, [comp("Image", color=list(color), sprite=sprite, raycastTarget=blocks)],
              children, active)


def backdrop(name, children=(), color=VELO, active=True, top=0):
    """A full-screen veil that keeps every touch from what lies under it: a modal panel."""
    return panel(name, fill(top=top), children, color=color, sprite="", blocks=True, active=active)


def image(name, sprite, rect, color=BLANCO, active=True, touch=False, children=()):
    return ui(name, rect, [comp("Image", color=list(color), sprite=sprite, raycastTarget=touch)],
              children, active)


def label(name, text, rect, size=40, color=BLANCO, align="center", bold=False, active=True):
    return ui(name, rect, [comp("Label", text=text, color=list(color), fontSize=size,
                                alignment=align, bold=bold)], [], active)


def button(name, caption, rect, bindings, color=AZUL, sprite="rounded", text_size=44,
           text_color=BLANCO, text_name=None, icon=None, icon_color=BLANCO, icon_size=None,
           children=(), interactable=True, animator=None, active=True, click=True):
    """A button with a caption (and an icon on its left when given).

    Interface buttons click as they are pressed (`click`); the driving controls do not.

    The caption is a child object named `text_name` (by default "Texto" + name) so that the
    canvas can refer to it; the icon is "Icono" + name.
    """
    kids = []
    w, h = rect["sizeDelta"]
    if icon:
        side = icon_size or h * 0.62
        if caption:
            kids.append(image("Icono" + name, icon, at(h * 0.2, 0, side, side, "l", pivot=(0, 0.5)),
                              icon_color))
        else:
            kids.append(image("Icono" + name, icon, at(0, 0, side, side), icon_color))
    if caption is not None:
        if icon:
            pad = h * 0.2 + (icon_size or h * 0.62)
            box = at(pad / 2, 0, w - pad - 16, h)
        else:
            box = at(0, 0, max(w - 24, w * 0.8), h)
        kids.append(label(text_name or "Texto" + name, caption, box, size=text_size,
                          color=text_color, bold=True))
    kids.extend(children)
    if click:
        bindings = [binding(ref("SoundManagerUI"), "SoundManagerUI", "InstanciarSonidoBoton")] + list(bindings)
    comps = [comp("Image", color=list(color), sprite=sprite, raycastTarget=True),
             comp("Button", interactable=interactable, onClick=list(bindings))]
    if animator is not None:
        comps.append(comp("Animator", bools=dict(animator)))
    return ui(name, rect, comps, kids, active)


def badge(name, text_name, text, rect, color=BLANCO, sprite="star", size=44):
    """A level badge: a star (or a tinted circle) with a number on it."""
    w, h = rect["sizeDelta"]
    return image(name, sprite, rect, color, children=[
        label(text_name, text, at(0, -h * 0.03, w, h * 0.6), size=size, color=TINTA, bold=True)])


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


# ---- pieces both scenes share ---------------------------------------------------------------


def camera(position, rotation, background, extra=()):
    return obj("Main Camera", [comp("Camera", fieldOfView=60, background=background),
                               comp("AudioListener")] + list(extra),
               tag="MainCamera", position=position, rotation=rotation)


def luz(direction, intensity=1.0, color=(1, 0.97, 0.9, 1)):
    return obj("Luz", [comp("Light", color=list(color), intensity=intensity,
                            direction=list(direction))])


def game_manager(**fields):
    return obj("GameManager", [comp("GameManager", **fields), comp("CargarYGuardar")])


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


def sounds_manager():
    return sound_sources("SoundsManager", SONIDOS_CARRERA)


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


def canvas(refs, children):
    return obj("Canvas", [comp("Canvas", referenceSize=list(CANVAS_SIZE), matchWidthOrHeight=0.5),
                          comp("CanvasScript", **refs)], children, layer="UI")


def quality_buttons(prefix, y, anchor, w=240, h=100, gap=30):
    """Bajo / Medio / Alto in a row centred on the parent, their centres at height y."""
    out = []
    for i, caption in enumerate(["Bajo", "Medio", "Alto"]):
        x = (i - 1) * (w + gap)
        out.append(button(prefix + caption, caption, at(x, y, w, h, anchor, pivot=(0.5, 0.5)),
                          [canvas_op("GMCambiarLosGraficos", i)], color=PIZARRA, text_size=40))
    return out


def nickname_panel():
    """The modal panel where a new player picks a nickname among six proposals."""
    proposals = []
    for i in range(6):
        col, row = i % 2, i // 2
        x = -340 + col * 680
        y = -210 - row * 120
        proposals.append(button(
            "Propuesta%d" % (i + 1), "", at(x, y, 640, 100, "t", pivot=(0.5, 0.5)),
            [binding(ref("NickNames"), "NickNamesScript", "SeleccionarNombrePlayer", i),
             enable_button("ConfirmarNickName")],
            color=CASILLA, text_size=34, text_name="TextoNombre%d" % (i + 1)))
    return backdrop("PanelSeleccionarNickName", active=False, color=[0.02, 0.03, 0.09, 0.93], children=[
        panel("TarjetaApodo", at(0, 0, 1440, 880), children=[
            label("TituloApodo", "Elige tu apodo", at(0, -40, 1200, 100, "t"), size=72,
                  color=AMARILLO, bold=True),
            *proposals,
            label("TuApodo", "Tu apodo:", at(90, -595, 300, 70, "tl", pivot=(0, 0.5)), size=38,
                  color=GRIS_TEXTO, align="left"),
            panel("CampoApodo", at(130, -595, 840, 96, "t", pivot=(0.5, 0.5)), color=[0, 0, 0, 0.35],
                  blocks=False, children=[
                      label("NombreSelecciobadoFinalPlayer", "", fill(20, 20), size=48,
                            color=AMARILLO, bold=True)]),
            button("OtrosNombres", "Otros nombres", at(-300, 70, 520, 110, "b", pivot=(0.5, 0)),
                   [canvas_op("NickNamesScriptAsignarNombresAleatorios")], color=AZUL, text_size=42),
            button("ConfirmarNickName", "Confirmar", at(300, 70, 520, 110, "b", pivot=(0.5, 0)),
                   [binding(ref("NickNames"), "NickNamesScript", "GuardarNombreSeleccionado"),
                    hide("PanelSeleccionarNickName")],
                   color=VERDE, text_size=48, icon="check"),
        ]),
    ])


def nickname_refs():
    return {"TextosParaNombres": [ref("TextoNombre%d" % (i + 1)) for i in range(6)]}


# ---- the menu ---------------------------------------------------------------------------------


def menu_hud():
    return panel("PanelHUD", strip("t", 110), color=BARRA, sprite="", blocks=False, active=False, children=[
        badge("InsigniaNivel1", "NivelPlayerText1", "1", at(24, -8, 94, 94, "tl")),
        label("ApodoPlayer1Text", "Apodo", at(134, -20, 560, 70, "tl"), size=42, bold=True,
              align="left"),
        panel("Monedero", at(-24, -15, 500, 80, "tr"), color=[0, 0, 0, 0.4], blocks=False, children=[
            image("IconoMonedas", "coin", at(12, 0, 60, 60, "l")),
            label("MonedasText", "Monedas: 0", at(86, 0, 320, 70, "l"), size=38, bold=True,
                  align="left"),
            button("MasMonedas", "+", at(-8, 0, 66, 66, "r"), [canvas_op("ActivarTiendaMonedas")],
                   color=VERDE, text_size=56),
        ]),
    ])


def menu_principal():
    return group("MenuPrincipal", fill(), children=[
        label("TituloSombra", "Cinco Carriles", at(7, -137, 1100, 150, "t"), size=112,
              color=SOMBRA, bold=True),
        label("Titulo", "Cinco Carriles", at(0, -130, 1100, 150, "t"), size=112,
              color=AMARILLO, bold=True),
        panel("TarjetaJugador", at(50, -10, 660, 440, "l"), children=[
            badge("InsigniaNivel2", "NivelPlayerText2", "1", at(24, -24, 150, 150, "tl"), size=64),
            label("ApodoPlayer2Text", "Apodo", at(196, -36, 440, 70, "tl"), size=50, bold=True,
                  align="left"),
            label("NivelPlayerText3Detallado", "Nivel: 1", at(196, -110, 440, 56, "tl"), size=40,
                  color=AMARILLO, bold=True, align="left"),
            label("ExperienciaFaltanteText", "Faltan 900 de EXP para el siguiente nivel",
                  at(24, -206, 612, 50, "tl"), size=26, color=GRIS_TEXTO, align="left"),
            label("Piloto", "Piloto:", at(24, -272, 130, 50, "tl"), size=32, color=GRIS_TEXTO,
                  align="left"),
            label("NickNameText", "", at(160, -272, 476, 50, "tl"), size=32, bold=True,
                  align="left"),
            button("Sonido", "Desactivar Sonido", at(0, 28, 612, 96, "b"),
                   [canvas_op("GMSilenciarJuego")], color=PIZARRA, text_size=40,
                   text_name="ActivarDesactivarSonidoTextMenuPrincipal"),
        ]),
        button("Jugar", "Jugar", at(-50, 125, 520, 170, "r"), [
            show("SelectorAutos"), hide("MenuPrincipal"),
            binding(ref("Showroom"), "AutosGirandoScript", "MostrarAuto", 0),
        ], color=VERDE, text_size=84, icon="play"),
        label("Modo", "Modo de juego", at(-50, -3, 520, 50, "r"), size=34, color=GRIS_TEXTO),
        button("Online", "Online", at(-320, -90, 250, 100, "r"), [canvas_op("GMEstablecerOnline", True)],
               color=AZUL, text_size=42),
        button("Local", "Local", at(-50, -90, 250, 100, "r"), [canvas_op("GMEstablecerOnline", False)],
               color=AZUL, text_size=42),
        button("Tienda", "Tienda", at(-50, -225, 520, 110, "r"), [canvas_op("ActivarTiendaMonedas")],
               color=NARANJA, text_size=52, icon="cart"),
        button("Ajustes", "Ajustes", at(-50, -355, 520, 110, "r"), [show("PanelAjustes")],
               color=PIZARRA, text_size=52, icon="gear"),
    ])


def car_buttons():
    out = []
    for n in range(NUMERO_DE_AUTOS):
        col, row = n % 4, n // 4
        out.append(button(
            "BotonAuto%d" % n, "Auto %d" % (n + 1), at(col * 166, -row * 132, 152, 118, "tl"),
            [binding(ref("Showroom"), "AutosGirandoScript", "MostrarAuto", n)],
            color=CASILLA, text_size=28, text_name="TextoAuto%d" % n,
            children=[image("Paloma", "check", at(-6, -6, 44, 44, "tr"), VERDE, active=False)]))
    return out


def selector_autos():
    return group("SelectorAutos", fill(), active=False, children=[
        label("EligeTuAuto", "Elige tu auto", at(50, -132, 650, 70, "tl"), size=54, bold=True,
              align="left"),
        group("Autos", at(50, -210, 650, 660, "tl"), children=car_buttons()),
        panel("PrecioAuto", at(65, 60, 420, 90, "b"), color=[0, 0, 0, 0.45], blocks=False, children=[
            image("IconoPrecio", "coin", at(20, 0, 60, 60, "l")),
            label("ValorAutos", "Valor: 0", at(45, 0, 300, 70), size=44, bold=True),
        ]),
        panel("CuadroAutoParaComprar", at(-50, 60, 520, 300, "r"), active=False, children=[
            image("Candado", "lock", at(28, -28, 64, 64, "tl")),
            image("IconoValorAuto", "coin", at(-120, 62, 64, 64)),
            label("ValorAutoText", "Valor: 0", at(40, 62, 320, 70), size=50, bold=True),
            button("Comprar", "Comprar", at(0, 28, 460, 110, "b"), [canvas_op("GMComprarAuto")],
                   color=NARANJA, text_size=52, icon="cart"),
        ]),
        panel("AutoComprado", at(-50, 60, 520, 200, "r"), color=[0.1, 0.4, 0.18, 0.94], active=False,
              children=[
                  image("PalomaComprado", "check", at(40, 0, 100, 100, "l"), BLANCO),
                  label("TextoComprado", "Comprado", at(60, 0, 340, 90), size=60, bold=True),
              ]),
        button("BotonIniciarJuego", "¡Correr!", at(-50, 50, 520, 170, "br"), [canvas_op("GMIniciarJuego")],
               color=VERDE, text_size=80, icon="flag", active=False),
        button("Volver", "Volver", at(50, 50, 320, 110, "bl"), [
            hide("SelectorAutos"), show("MenuPrincipal"), canvas_op("AutosGirandoDesactivarAutos"),
        ], color=PIZARRA, text_size=48, icon="arrow-left"),
    ])


def tienda_monedas():
    return backdrop("TiendaMonedas", top=110, active=False, children=[
        panel("TarjetaTienda", at(0, -10, 1000, 720), children=[
            label("TituloTienda", "Tienda", at(0, -40, 800, 100, "t"), size=80, color=AMARILLO,
                  bold=True),
            button("BotonVerAnuncio", "Ver anuncio (+1000 monedas)", at(0, -200, 860, 130, "t"),
                   [canvas_op("RewardedAdMobShowRewardedAd")], color=MORADO, text_size=42,
                   text_name="TextoVerAnuncio", icon="play"),
            button("BotonComprarQuitarAnuncios", "Eliminar anuncios (20000 monedas)",
                   at(0, -360, 860, 130, "t"), [canvas_op("GMComprarQuitarAnuncios")], color=NARANJA,
                   text_size=38, text_name="TextoEliminarAnuncios", icon="star"),
            button("CerrarTienda", "Cerrar", at(0, 40, 380, 110, "b"), [canvas_op("DesactivarTiendaMonedas")],
                   color=ROJO, text_size=48),
            panel("Recompensa", at(0, -200, 860, 290, "t"), color=[0.12, 0.5, 0.2, 1], blocks=False,
                  active=False, children=[
                      image("MonedaRecompensa", "coin", at(0, 50, 110, 110)),
                      label("TextoRecompensa", "¡Recibiste 1000 monedas!", at(0, -70, 820, 90),
                            size=54, bold=True),
                  ]),
        ]),
    ])


def panel_ajustes():
    return backdrop("PanelAjustes", active=False, children=[
        panel("TarjetaAjustes", at(0, 0, 1120, 780), children=[
            label("TituloAjustes", "Ajustes", at(0, -36, 800, 90, "t"), size=72, color=AMARILLO,
                  bold=True),
            panel("Perfil", at(0, -140, 1000, 100, "t"), color=CASILLA, blocks=False, children=[
                badge("InsigniaNivel3", "NivelPlayerText3", "1", at(16, 0, 80, 80, "l"), size=36),
                label("ApodoPlayer3Text", "Apodo", at(116, 0, 860, 70, "l"), size=42, bold=True,
                      align="left"),
            ]),
            label("Graficos", "Gráficos", at(0, -270, 800, 60, "t"), size=40, color=GRIS_TEXTO),
            *quality_buttons("Calidad", -390, "t"),
            button("Privacidad", "Política de privacidad", at(-265, -520, 500, 100, "t", pivot=(0.5, 0.5)),
                   [canvas_op("AbrirURL")], color=AZUL, text_size=36),
            button("BorrarPartida", "Borrar partida", at(265, -520, 500, 100, "t", pivot=(0.5, 0.5)),
                   [show("ConfirmarBorrado")], color=ROJO, text_size=40),
            button("CerrarAjustes", "Cerrar", at(0, 40, 380, 100, "b"), [hide("PanelAjustes")],
                   color=PIZARRA, text_size=46),
        ]),
        backdrop("ConfirmarBorrado", active=False, color=[0, 0, 0, 0.6], children=[
            panel("TarjetaBorrar", at(0, 0, 960, 420), color=[0.22, 0.08, 0.1, 1], children=[
                label("PreguntaBorrar", "¿Borrar todo tu progreso?", at(0, -60, 880, 100, "t"), size=54,
                      bold=True),
                button("SiBorrar", "Sí, borrar", at(-220, 60, 380, 110, "b", pivot=(0.5, 0)),
                       [canvas_op("GMBorrarPartida")], color=ROJO, text_size=46),
                button("CancelarBorrado", "Cancelar", at(220, 60, 380, 110, "b", pivot=(0.5, 0)),
                       [hide("ConfirmarBorrado")], color=PIZARRA, text_size=46),
            ]),
        ]),
    ])


def panel_debes_estar_conectado():
    return backdrop("PanelDebesEstarConectado", active=False, children=[
        panel("TarjetaConexion", at(0, 0, 1240, 400), children=[
            label("TextoDebesEstarConectado", "Debes estar conectado a internet para jugar en línea",
                  at(0, -70, 1180, 100, "t"), size=38, bold=True),
            button("Entendido", "Entendido", at(0, 50, 400, 110, "b"), [hide("PanelDebesEstarConectado")],
                   color=AZUL, text_size=48),
        ]),
    ])


def showroom():
    """The turntable in the middle of the menu, with the nineteen cars of the showroom."""
    autos = [mesh("Auto%d" % n, "car:%d" % n, (1.6, 1.0, 3.4), position=(0, 0.5, 0),
                  rotation=(0, 145, 0), active=n == 0, layer="Autos")
             for n in range(NUMERO_DE_AUTOS)]
    return obj("Showroom", [comp("AutosGirandoScript", Autos=[ref("Showroom/Auto%d" % n)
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


def menu_canvas_refs():
    refs = {
        "PalomaComprado": [ref("BotonAuto%d/Paloma" % n) for n in range(NUMERO_DE_AUTOS)],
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
        escenario(),
        showroom(),
        canvas(menu_canvas_refs(), [
            menu_hud(),
            menu_principal(),
            selector_autos(),
            tienda_monedas(),
            panel_ajustes(),
            panel_debes_estar_conectado(),
            nickname_panel(),
        ]),
    ]


# ---- the race -----------------------------------------------------------------------------------


def race_hud():
    rivales = [badge("InsigniaRival%d" % (i + 1), "NivelEnemigo%d" % (i + 1), "1",
                     at(-170 - (3 - i) * 84, -18, 72, 72, "tr"), color=ROJO, sprite="circle", size=32)
               for i in range(4)]
    return panel("PanelHUD", strip("t", 110), color=BARRA, sprite="", blocks=False, active=False, children=[
        badge("InsigniaNivel1", "NivelPlayerText1", "1", at(20, -10, 90, 90, "tl")),
        label("ApodoPlayer1Text", "Apodo", at(124, -20, 300, 70, "tl"), size=38, bold=True,
              align="left"),
        panel("Monedero", at(436, -17, 360, 76, "tl"), color=[0, 0, 0, 0.4], blocks=False, children=[
            image("IconoMonedas", "coin", at(10, 0, 56, 56, "l")),
            label("MonedasText", "Monedas: 0", at(76, 0, 274, 66, "l"), size=34, bold=True,
                  align="left"),
        ]),
        panel("Meta", at(0, -8, 280, 94, "t"), color=[0, 0, 0, 0.4], blocks=False, children=[
            image("IconoMeta", "flag", at(14, 0, 62, 62, "l"), BLANCO),
            label("ContadorMetrosMetaText", "Meta\n0/100", at(38, 0, 190, 90), size=32, bold=True),
        ]),
        label("Rivales", "Rivales", at(-170 - 4 * 84, -26, 170, 56, "tr"), size=32,
              color=GRIS_TEXTO, align="right"),
        *rivales,
        label("EscudoText", "¡Escudo activado!", at(0, -180, 1000, 70, "t"), size=54, color=CIAN,
              bold=True, active=False),
        label("ControlesEnemigosDesactovadosText", "¡Rivales bloqueados!", at(0, -255, 1000, 70, "t"),
              size=54, color=NARANJA, bold=True, active=False),
        label("MonedasGanadasPorHabilidadText", "+100 monedas", at(0, -330, 1000, 70, "t"), size=54,
              color=AMARILLO, bold=True, active=False),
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
        button("BotonNitro", None, at(-190, 470, 160, 160, "br", pivot=(0.5, 0.5)),
               [canvas_op("RivalesManagerNitroParaPlayer")], color=AZUL, sprite="circle",
               icon="bolt", icon_size=100, animator={"Disponible": False}, children=[
                   label("TextoNitro", "Nitro", at(-155.769, 42, 160, 44), size=32, bold=True),
                   image("Barra", "rounded", at(-235.769, -82, 160, 84.1, "c", pivot=(0, 0)),
                         [0, 0, 0, 0.6]),
                   image("Relleno", "", at(-229.769, -76, 0, 17.9433, "c", pivot=(0, 0)), VERDE_NITRO),
               ], click=False),
        button("BotonHabilidad", None, at(190, 490, 200, 200, "bl", pivot=(0.5, 0.5)),
               [canvas_op("UsarHabilidad")], color=MORADO, sprite="circle",
               animator={"Disponible": False}, children=iconos + [
                   label("HabilidadText", "Vacio", at(0, -128, 320, 50), size=36, bold=True)], click=False),
    ])


def controles_bloqueados():
    tapa = [0.55, 0.08, 0.1, 0.78]
    return group("ControlesBloqueadosPlayer", fill(), active=False, children=[
        panel("TapaIzquierda", at(40, 40, 300, 300, "bl"), color=tapa, children=[
            image("CandadoIzquierdo", "lock", at(0, 0, 150, 150), BLANCO)]),
        panel("TapaDerecha", at(-40, 40, 300, 300, "br"), color=tapa, children=[
            image("CandadoDerecho", "lock", at(0, 0, 150, 150), BLANCO)]),
        label("AvisoBloqueo", "¡Controles bloqueados!", at(0, 110, 900, 70), size=52,
              color=[1, 0.45, 0.4, 1], bold=True),
        label("ContadorBloquearText", "5", at(0, 0, 220, 120), size=110, bold=True),
    ])


def panel_iniciando_sesion():
    return backdrop("PanelIniciandoSesion", active=False, color=[0.03, 0.05, 0.12, 0.94], children=[
        image("IconoConexion", "gear", at(0, -170, 140, 140, "t"), AMARILLO),
        label("TextoConexion", "Buscando Sesion", at(0, -320, 1700, 90, "t"), size=60, bold=True),
    ])


def panel_nombre_rivales():
    filas = []
    for i in range(4):
        filas.append(group("Rival%d" % (i + 1), at(0, -176 - i * 80, 700, 70, "t"), children=[
            panel("FondoRival%d" % (i + 1), fill(), color=CASILLA, blocks=False),
            panel("CuadroRival%d" % (i + 1), fill(), color=[1, 0.8, 0.12, 0.45], blocks=False,
                  active=False),
            image("IconoRival%d" % (i + 1), "circle", at(18, 0, 40, 40, "l"), ROJO),
            label("NombreRival%d" % (i + 1), "", at(76, 0, 600, 60, "l"), size=36, bold=True,
                  align="left"),
        ]))
    return panel("PanelNombreRivales", at(40, 20, 760, 520, "l"), blocks=False, active=False, children=[
        label("TituloJugadores", "Jugadores", at(0, -20, 700, 60, "t"), size=44, color=AMARILLO,
              bold=True),
        panel("FilaJugador", at(0, -92, 700, 70, "t"), color=[0.12, 0.42, 0.2, 1], blocks=False, children=[
            badge("InsigniaNivel3", "NivelPlayerText3", "1", at(10, 0, 58, 58, "l"), size=26),
            label("ApodoPlayer3Text", "Apodo", at(76, 0, 600, 60, "l"), size=36, bold=True,
                  align="left"),
        ]),
        *filas,
    ])


def panel_carrera_comienza():
    return panel("PanelCarreraComienza", at(0, -140, 600, 340, "t"), color=[0.03, 0.05, 0.12, 0.8],
                 blocks=False, active=False, children=[
                     image("Bola1", "circle", at(-200, 0, 120, 120), GRIS_LUZ),
                     image("Bola2", "circle", at(200, 0, 120, 120), GRIS_LUZ),
                     label("ContadorInicioCarrera", "3", at(0, 0, 240, 260), size=220, bold=True),
                 ])


def panel_pausa():
    return panel("PanelPausa", at(0, 0, 1200, 800), active=False, children=[
        label("TituloPausa", "Pausa", at(0, -30, 800, 100, "t"), size=84, color=AMARILLO, bold=True),
        panel("TarjetaJugador", at(36, -150, 580, 420, "tl"), color=CASILLA, blocks=False, children=[
            badge("InsigniaNivel2", "NivelPlayerText2", "1", at(20, -20, 120, 120, "tl"), size=52),
            label("ApodoPlayer2Text", "Apodo", at(156, -30, 400, 60, "tl"), size=44, bold=True,
                  align="left"),
            label("NivelPlayerText3Detallado", "Nivel: 1", at(156, -94, 400, 50, "tl"), size=36,
                  color=AMARILLO, bold=True, align="left"),
            label("ExperienciaFaltanteText", "Faltan 900 de EXP para el siguiente nivel",
                  at(20, -180, 540, 46, "tl"), size=23, color=GRIS_TEXTO, align="left"),
            label("Piloto", "Piloto:", at(20, -240, 120, 46, "tl"), size=30, color=GRIS_TEXTO,
                  align="left"),
            label("NickNameText", "", at(146, -240, 414, 46, "tl"), size=30, bold=True, align="left"),
        ]),
        button("Continuar", "Continuar", at(-36, -150, 520, 110, "tr"), [canvas_op("ContinaurJuego")],
               color=VERDE, text_size=50, icon="play"),
        button("VolverAlMenuPausa", "Volver al menú", at(-36, -280, 520, 110, "tr"),
               [canvas_op("GMVolverAlMenu")], color=NARANJA, text_size=46, icon="arrow-left"),
        button("Sonido", "Desactivar Sonido", at(-36, -410, 520, 100, "tr"), [canvas_op("GMSilenciarJuego")],
               color=PIZARRA, text_size=40, text_name="ActivarDesactivarSonidoText"),
        label("Graficos", "Gráficos", at(0, -604, 400, 50, "t"), size=38, color=GRIS_TEXTO),
        *quality_buttons("Calidad", -710, "t", w=220, h=90),
    ])


def panel_fin_de_carrera():
    return backdrop("PanelFinDeCarrera", active=False, color=[0, 0, 0, 0.55], children=[
        panel("TarjetaFin", at(0, 0, 1160, 680), children=[
            image("BanderaFin", "flag", at(0, -30, 110, 110, "t"), BLANCO),
            label("TituloFinDeCarreraText", "Fin de la carrera", at(0, -150, 1080, 100, "t"), size=76,
                  color=AMARILLO, bold=True),
            label("TextoGanadorDeCarreraText", "", at(0, -260, 1080, 80, "t"), size=54, bold=True),
            label("DescripcionDePuntosMonedasGanadasText", "", at(0, -350, 1080, 140, "t"), size=38,
                  color=GRIS_TEXTO),
            button("VolverAlMenuFin", "Volver al menú", at(0, 50, 560, 120, "b"), [canvas_op("GMVolverAlMenu")],
                   color=NARANJA, text_size=52, icon="arrow-left"),
        ]),
    ])


def panel_conexion_interrumpida():
    return backdrop("PanelConexionInterrumpida", active=False, children=[
        panel("TarjetaConexionPerdida", at(0, 0, 1000, 420), children=[
            label("SePerdioLaConexion", "Se perdió la conexión", at(0, -70, 920, 100, "t"), size=60,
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


SPAWNERS = ["SpawnPropsLeft", "SpawnPropsRight", "SpawnObstaculos", "SpawnCajas", "BanderaManager",
            "PropsManagerObjeto"]


def race_scene():
    # The car holds its place at the origin and the world runs towards it along -z; the
    # camera point sits behind and above it and the camera looks a little ahead of the car.
    # A car body is centred on its car and 0.8 high, so the road's surface lies at -0.4.
    return [
        camera((0, 2.2, -5), (10, 0, 0), [0.45, 0.7, 0.95, 1], extra=[
            comp("FollowCamera", TargetTag="CameraPoint", Offset=[0, 0, 0])]),
        luz((-0.4, -1, 0.5), 1.0),
        game_manager(**{name: ref(name) for name in SPAWNERS}),
        # Watches the connection of an online race; the game state switches it off for a
        # local one.
        obj("VerificarConexionInternet", [comp("VerificarConexionInternetScript")]),
        nicknames(),
        sound_manager_ui(),
        sounds_manager(),
        sounds_manager_rivales(),
        obj("CameraPoint", tag="CameraPoint", position=(0, 2.2, -5)),
        # Its lines stand still until the race start switches their scroll on.
        mesh("Carretera", "road", (9, 0.1, 400), "Asfalto", position=(0, -0.45, 190),
             extra=[dict(comp("RoadScroll", speed=22), enabled=False)]),
        mesh("PastoIzquierdo", "box", (80, 0.1, 400), "Pasto", position=(-44.5, -0.47, 190)),
        mesh("PastoDerecho", "box", (80, 0.1, 400), "Pasto", position=(44.5, -0.47, 190)),
        # The body is a copy of the chosen car's template, made at the start of the race.
        obj("Player", [comp("PlayerController",
                            NumeroDeAuto=["template:Auto%d" % n for n in range(NUMERO_DE_AUTOS)],
                            NombreJugadorText=ref("Player/Nombre"))],
            layer="Autos", position=(-0.05, 0, 0), children=[
            obj("Cuerpo", layer="Autos", position=(0, 0, 0)),
            obj("Nombre", [comp("Label3D", text="", size=0.35)], layer="Autos", position=(0, 1.4, 0)),
        ]),
        *[obj(name, active=False) for name in SPAWNERS],
        canvas(race_canvas_refs(), [
            race_hud(),
            button("BotonPausa", None, at(-24, -10, 96, 96, "tr"), [canvas_op("ActivarPanelPausa")],
                   color=[0, 0, 0, 0.5], icon="pause", icon_size=64, active=False),
            race_controls(),
            controles_bloqueados(),
            panel_iniciando_sesion(),
            panel_nombre_rivales(),
            panel_carrera_comienza(),
            backdrop("FondoPausaOffline", active=False, color=[0, 0, 0, 0.6]),
            panel_pausa(),
            panel_fin_de_carrera(),
            panel_conexion_interrumpida(),
            reserva_del_menu(),
            nickname_panel(),
        ]),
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


def _layout(o, parent_rect):
    r = next((c for c in o["components"] if c["type"] == "UiRect"), None)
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


def layout_warnings(scene_name, objects):
    """Geometry a player would notice: a button off the screen, a caption too big for its
    box (the game would draw it smaller than it was meant to be)."""
    warnings = []
    sw, sh = CANVAS_SIZE

    def walk(o, rect, path):
        here = _layout(o, rect)
        comps = {c["type"]: c for c in o["components"]}
        if "Button" in comps:
            x, y, w, h = here
            if x < -0.5 or y < -0.5 or x + w > sw + 0.5 or y + h > sh + 0.5:
                warnings.append("%s: button '%s' reaches off the screen %s" % (scene_name, path, here))
        if "Label" in comps:
            lab = comps["Label"]
            width = max(text_width(line, lab["fontSize"], lab["bold"]) for line in lab["text"].split("\n"))
            lines = lab["text"].count("\n") + 1
            # A little room to spare: the game measures its baked glyphs, not these outlines.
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
    objects = build()
    check_materials(name, objects, known_materials)
    for w in layout_warnings(name, objects):
        print("warning: " + w, file=sys.stderr)
    return to_json({"objects": resolve(name, objects)}) + "\n"


def main(argv):
    only_check = "--check" in argv[1:]
    known = _materials()
    stale = []
    for name, build in SCENES:
        try:
            text = render(name, build, known)
        except SceneError as e:
            print("error: %s" % e, file=sys.stderr)
            return 1
        path = os.path.join(DATA, "scenes", name + ".json")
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
