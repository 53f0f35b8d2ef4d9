#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop front end as a player sees it, on a virtual display of its own:
#   screenshot_check.sh BINARY OUTDIR
# - with no display it refuses clearly (exit 2) instead of drawing nowhere;
# - the opening splash is drawn at launch, its studio's card and then the game's;
# - the game's menu is drawn, once a tap has skipped the splash: a 1280x720 picture with
#   many colours, not a blank one;
# - words are drawn: in the widget gallery the front end counts the glyphs it put on the
#   screen, and the same picture with the words left out differs from it;
# - the same screenshot taken twice is the same picture (screenshots run at the fixed step);
# - the words are drawn in the player's language: English from LANGUAGE, Spanish when the
#   settings say Español;
# - the menu and a race under way are drawn whole at every window size a player may have,
#   from a small 4:3 window to an ultra-wide one and a phone held upright.
# Needs Xvfb (Debian package xvfb). The PNG reader is cinco-png-info, found
# through $CINCO_PNG_INFO or next to the binary's build.
set -u
bin=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
info=${CINCO_PNG_INFO:-$(dirname "$bin")/platform/desktop/cinco-png-info}
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$info" ] || fail "the PNG reader $info is missing"
rm -rf "$out"
mkdir -p "$out"

# The runs share one virtual screen, big enough for the widest window below.
. "$here/../support/pantalla.sh"
trap sin_pantalla EXIT
pantalla 2600x1400 || fail "no virtual display"
shoot() {
    local picture=$1 log=$2
    shift 2
    "$bin" --screenshot "$picture" --frames "${FRAMES:-30}" --seed 7 \
        --data-dir "${profile:-$out/profile}" --verbose "$@" 2>"$log"
}
colours() { "$info" "$1" | awk '{print $2}'; }

# No display: a clear refusal and a hint, never a silent fall-back.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 1 --data-dir "$out/profile" 2>"$out/no-display.log"
[ $? -eq 2 ] || fail "with no display the game must exit with 2"
grep -q "display" "$out/no-display.log" || fail "with no display the message must say so"
grep -q -- "--headless" "$out/no-display.log" || fail "with no display the message must point to --headless"
for driver in offscreen dummy; do
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver "$bin" --frames 1 --data-dir "$out/profile" 2>/dev/null
    [ $? -eq 2 ] || fail "SDL's $driver video driver must be refused with exit 2"
done

# The opening splash: a second into it the studio's card, five seconds in the game's.
FRAMES=60 shoot "$out/intro-estudio.png" "$out/intro-estudio.log" >/dev/null || fail "the splash screenshot exited with $?"
FRAMES=330 shoot "$out/intro-juego.png" "$out/intro-juego.log" >/dev/null || fail "the second splash screenshot exited with $?"
for card in estudio juego; do
    [ "$(colours "$out/intro-$card.png")" -ge 16 ] || fail "intro-$card.png looks blank"
done
read -r _ _ cards < <("$info" "$out/intro-estudio.png" "$out/intro-juego.png") || fail "the splash pictures cannot be compared"
[ "$cards" -ge 20000 ] || fail "the splash's two cards differ in only $cards pixels"

# The game's own menu, once a tap has skipped the splash and it has faded away.
printf 'frames 1\npress SaltarIntro\n' >"$out/saltar.txt"
FRAMES=60 shoot "$out/menu.png" "$out/menu.log" --script "$out/saltar.txt" >/dev/null ||
    fail "the menu screenshot exited with $? ($(tail -3 "$out/menu.log"))"
read -r size count < <("$info" "$out/menu.png") || fail "menu.png is not a readable PNG"
[ "$size" = "1280x720" ] || fail "menu.png is $size, not 1280x720"
[ "$count" -ge 16 ] || fail "menu.png holds only $count colours: it looks blank"
[ -f "$out/profile/controles.json" ] || fail "the key table was not written to the profile's folder"
read -r _ _ skipped < <("$info" "$out/intro-estudio.png" "$out/menu.png") || fail "the splash and the menu cannot be compared"
[ "$skipped" -ge 400000 ] || fail "the menu differs from the splash in only $skipped pixels: the splash is still up"

# The words in the player's language, each picture on a new profile of its own: English
# from the environment, and the settings' Español over it, drawn as the game's own Spanish.
language() {
    local name=$1 wanted=$2 setting=$3
    mkdir -p "$out/perfil-$name"
    [ -n "$setting" ] && printf '{"idioma": "%s"}\n' "$setting" >"$out/perfil-$name/ajustes.json"
    LANGUAGE=$wanted LC_ALL= LC_MESSAGES= LANG= FRAMES=60 profile="$out/perfil-$name" \
        shoot "$out/menu-$name.png" "$out/menu-$name.log" --script "$out/saltar.txt" >/dev/null ||
        fail "the menu in $name exited with $? ($(tail -3 "$out/menu-$name.log"))"
}
language en en ""
language es es ""
language es-ajustes en es
read -r _ _ translated < <("$info" "$out/menu-es.png" "$out/menu-en.png") || fail "the two languages' menus cannot be compared"
[ "$translated" -ge 3000 ] || fail "the English menu differs from the Spanish one in only $translated pixels"
cmp -s "$out/menu-es.png" "$out/menu-es-ajustes.png" || fail "the settings' Español did not give the Spanish menu"

# The widget gallery: words on screen, counted and seen.
shoot "$out/galeria.png" "$out/galeria.log" --assets "$here/data/menu" || fail "the gallery screenshot exited with $?"
glyphs=$(sed -n 's/.*showed \([0-9]*\) glyphs.*/\1/p' "$out/galeria.log" | tail -1)
[ "${glyphs:-0}" -ge 300 ] || fail "the gallery showed ${glyphs:-no} glyphs; its labels hold over 300 letters"
CINCO_HIDE_TEXT=1 shoot "$out/galeria-sin-texto.png" "$out/galeria-sin-texto.log" --assets "$here/data/menu" ||
    fail "the gallery without words exited with $?"
read -r _ _ differ < <("$info" "$out/galeria.png" "$out/galeria-sin-texto.png") || fail "the two gallery pictures cannot be compared"
[ "$differ" -ge 5000 ] || fail "the words changed only $differ pixels: they are not really drawn"
[ "$(colours "$out/galeria.png")" -ge 64 ] || fail "the gallery holds too few colours"

# Screenshots are reproducible.
shoot "$out/galeria-2.png" "$out/galeria-2.log" --assets "$here/data/menu" || fail "the second gallery screenshot exited with $?"
cmp -s "$out/galeria.png" "$out/galeria-2.png" || fail "the same screenshot twice gave different pictures"

# Every window size, on a profile of its own: the menu at the first launch, then a race.
printf '%s\n' "frames 1" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" "press GuardarNombreSeleccionado" \
    "press @Canvas/MenuPrincipal/Jugar" "press GMComprarAuto" "press GMIniciarJuego" "seconds 9" >"$out/carrera.script"
for window in 800x600 1280x720 1920x1080 2560x1080 720x1280; do
    for screen in menu carrera; do
        picture="$out/$screen-$window.png"
        script=(--script "$out/saltar.txt") frames=60
        [ "$screen" = carrera ] && script=(--script "$out/carrera.script") frames=620
        FRAMES=$frames profile="$out/profile-$window" shoot "$picture" "$out/$screen-$window.log" --window "$window" "${script[@]}" \
            >"$out/$screen-$window.out" || fail "$screen at $window exited with $? ($(tail -3 "$out/$screen-$window.log"))"
        [ "$screen" = menu ] || grep -q '"press":"GMIniciarJuego","result":"pressed"' "$out/$screen-$window.out" ||
            fail "the race did not start at $window"
        read -r size count < <("$info" "$picture") || fail "$picture is not a readable PNG"
        [ "$size" = "$window" ] || fail "$screen at $window came out $size"
        [ "$count" -ge 16 ] || fail "$screen at $window holds only $count colours: it looks blank"
    done
done

# Alto's smoothed edges, in a race at 1280x720, drawn again with the edge filter left out
# (CINCO_OMIT=edges): the filter changes the pixels along the edges of the cars, the road's
# lines and the kerbs, a few in a hundred, and leaves the rest of the picture where it was.
sed 's/^press SaltarIntro$/call GameManager CalidadDeGraficos 2\npress SaltarIntro/' "$out/carrera.script" >"$out/alto.script"
for omit in ninguno edges; do
    CINCO_QUALITY=2 CINCO_OMIT=$omit FRAMES=620 profile="$out/profile-alto-$omit" shoot "$out/alto-$omit.png" \
        "$out/alto-$omit.log" --script "$out/alto.script" >"$out/alto-$omit.out" ||
        fail "the race at Alto ($omit left out) exited with $? ($(tail -3 "$out/alto-$omit.log"))"
done
read -r _ _ smoothed < <("$info" "$out/alto-ninguno.png" "$out/alto-edges.png") || fail "the two Alto pictures cannot be compared"
[ "$smoothed" -ge 2000 ] || fail "the edge filter changed only $smoothed pixels at Alto"
[ "$smoothed" -le 92160 ] || fail "the edge filter changed $smoothed pixels at Alto, over a tenth of the picture"

echo "desktop screenshot: ok (gallery $glyphs glyphs, $differ pixels of words; English menu $translated pixels apart; menu and race at 5 sizes; Alto smoothed $smoothed pixels)"
