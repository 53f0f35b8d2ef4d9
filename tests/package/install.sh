#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game installed the way a desktop expects it, then played from there with nothing
# pointing at the sources: `cmake --install` into a temporary root that is then moved
# elsewhere, and the .deb that cpack builds, unpacked with dpkg -x.
#   install.sh BUILD_DIR SOURCE_DIR APP_ID window|headless
# window: the build has the desktop front end, so the menu entry, the icon and the
# software centre's page are installed too (checked with desktop-file-validate and
# appstreamcli validate --strict, Debian packages desktop-file-utils and appstream).
# Where lintian is installed, the .deb has no error and no warning of it.
set -u
build=$1 src=$2 id=$3 front=$4
work=$(mktemp -d)
. "$src/tests/support/pantalla.sh"
trap 'sin_pantalla; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps python3; do
    command -v $tool >/dev/null || fail "$tool is missing (tools/deps.sh installs it)"
done
if [ "$front" = window ]; then
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (Debian package appstream)"
fi
unset CINCO_DATA
version=$("$build/cinco-carriles" --version | cut -d' ' -f2)

# check_tree USR PROGRAM_DIR: a /usr-like tree holds the game where a desktop looks for it,
# its program in USR/PROGRAM_DIR (bin from cmake --install, games in the .deb).
check_tree() {
    local usr=$1 programs=$2
    [ -x "$usr/$programs/cinco-carriles" ] || fail "no program at $usr/$programs/cinco-carriles"
    diff -r "$src/data" "$usr/share/cinco-carriles" >"$work/diff" || fail "the installed data differ from the sources': $(head -3 "$work/diff")"
    local doc=$usr/share/doc/cinco-carriles
    for file in "$doc/copyright" "$doc/LICENSE" "$doc/changelog.gz" "$doc/changelog.Debian.gz" \
        "$usr/share/man/man6/cinco-carriles.6.gz" "$usr/share/locale/en/LC_MESSAGES/cinco-carriles.mo"; do
        [ -s "$file" ] || fail "no $file"
    done
    cmp -s "$doc/copyright" "$src/packaging/copyright" || fail "the installed copyright file is not packaging/copyright"
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
        fail "the copyright file is not in the machine-readable format"
    zcat "$doc/changelog.gz" | grep -q "^## $version — " || fail "the release notes have no entry for $version"
    zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^cinco-carriles ($version-[0-9]*) " ||
        fail "the Debian changelog does not begin with $version: $(zcat "$doc/changelog.Debian.gz" | head -1)"
    zcat "$usr/share/man/man6/cinco-carriles.6.gz" | grep -q '^\.TH CINCO-CARRILES 6' || fail "the manual page is not in section 6"
    local desktop=$usr/share/applications/$id.desktop metainfo=$usr/share/metainfo/$id.metainfo.xml
    if [ "$front" = headless ]; then
        [ ! -e "$desktop" ] || fail "a build without a window installed a menu entry"
        return
    fi
    desktop-file-validate "$desktop" >"$work/validate" 2>&1 || fail "$desktop: $(cat "$work/validate")"
    grep -qx 'Exec=cinco-carriles' "$desktop" && [ -x "$usr/$programs/cinco-carriles" ] || fail "the menu entry does not start the installed program"
    grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
    appstreamcli validate --strict --no-net "$metainfo" >"$work/validate" 2>&1 || fail "$metainfo: $(cat "$work/validate")"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch the menu entry"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not the program's version $version"
    # Every icon is the size its folder says, and the scalable one is an SVG.
    python3 - "$usr/share/icons/hicolor" "$id" <<'PY' || fail "the icons are not where a desktop looks for them"
import pathlib, struct, sys, xml.etree.ElementTree as ET
theme, name = pathlib.Path(sys.argv[1]), sys.argv[2]
root = ET.parse(theme / "scalable/apps" / (name + ".svg")).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
sizes = []
for png in sorted(theme.glob("*x*/apps/" + name + ".png")):
    data = png.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", png
    w, h = struct.unpack(">II", data[16:24])
    assert png.parts[-3] == f"{w}x{h}", f"{png} is {w}x{h}"
    sizes.append(w)
missing = {16, 32, 48, 64, 128, 256} - set(sizes)
assert not missing, f"no icon at {sorted(missing)}"
PY
}

# race PROGRAM: a local race from the menu to its first seconds, on a new profile.
race() {
    local bin=$1 profile=$work/perfil-$2
    printf '%s\n' "frames 1" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" \
        "press GuardarNombreSeleccionado" "press GMEstablecerOnline false" "press @Canvas/MenuPrincipal/Jugar" \
        "press GMComprarAuto" "press GMIniciarJuego" "frames 2" "seconds 10" "dump" >"$work/carrera.script"
    (cd / && "$bin" --headless --seed 7 --data-dir "$profile" --script "$work/carrera.script") >"$work/out" 2>"$work/err" ||
        fail "the game at $bin exited with $?: $(tail -3 "$work/err")"
    tail -1 "$work/out" | python3 -c '
import json, sys
d = json.loads(sys.stdin.read())
assert d["scene"] == "Juego", d["scene"]
assert not d["canvas"]["PanelCarreraComienza"]["active"], "the countdown is still on"
assert d["objects"]["Carretera"]["fields"]["RoadScroll"]["distance"] > 0, "the road has not moved"
' || fail "the race of the game at $bin did not get going"
    [ -s "$profile/datos.dat" ] || fail "the game at $bin saved no profile"
}

# window PROGRAM NAME: with the front end, the installed program opens its window with
# the module installed beside it (the build's own is not where it looks), and draws.
window() {
    [ "$front" = window ] || return 0
    local bin=$1 times=$work/times-$2
    [ -n "${PANTALLA_PID:-}" ] || pantalla 320x180 || fail "no virtual display"
    # Under the address sanitizer the leak check stays off, as for the window's own tests:
    # libdbus (through SDL) and Mesa keep a few allocations to the end of the process.
    (cd / && ASAN_OPTIONS=detect_leaks=0 CINCO_FRAME_TIMES="$times" timeout 150 "$bin" --window 320x180 --frames 3 --data-dir "$work/perfil-ventana-$2") \
        >/dev/null 2>"$work/err" || fail "the window of the game at $bin exited with $?: $(tail -3 "$work/err")"
    [ "$(wc -l <"$times")" -eq 3 ] || fail "the window of the game at $bin drew $(wc -l <"$times") frames, not 3"
}

# Installed for /usr into a temporary root, then moved: the game finds its data from its
# own place, whatever the prefix was.
DESTDIR="$work/raiz" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install: $(tail -3 "$work/install.log")"
mkdir -p "$work/otro/lugar"
mv "$work/raiz/usr" "$work/otro/lugar/juego"
usr=$work/otro/lugar/juego
check_tree "$usr" bin
race "$usr/bin/cinco-carriles" instalado
window "$usr/bin/cinco-carriles" instalado
# What it read was its own copy: broken there, the game refuses to start and names it.
sed -i '0,/"fieldOfView": 60/s//"fieldOfView": "sesenta"/' "$usr/share/cinco-carriles/scenes/Juego.json"
"$usr/bin/cinco-carriles" --headless --frames 1 --data-dir "$work/perfil-roto" 2>"$work/err" >/dev/null
[ $? -eq 1 ] && grep -qF "data in $usr/share/cinco-carriles is broken" "$work/err" ||
    fail "the installed game did not read its own data: $(head -2 "$work/err")"

# The Debian package: its control fields, its files, and the game run out of it.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/deb/cinco-carriles_"${version}"-*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -1)
[ -n "$deb" ] && [ -f "$deb" ] || fail "cpack made no cinco-carriles_${version}-*.deb: $(ls "$work/deb")"
dpkg-deb --info "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = cinco-carriles ] && [ "${version}-1" = "$(field Version)" ] && [ "$(field Section)" = games ] ||
    fail "the package's name, version or section: $(cat "$work/info")"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "the package has no maintainer or no description"
needs=(libc6)
[ "$front" = window ] && needs+=(libcurl4 ca-certificates libsdl2-2.0-0 libepoxy0 libgl1 libgl1-mesa-dri fonts-dejavu-core)
for package in "${needs[@]}"; do
    field Depends | tr ',' '\n' | grep -q "^ *$package\( \|$\)" || fail "the package does not depend on $package: $(field Depends)"
done
dpkg-deb --contents "$deb" >"$work/contents"
expected=(./usr/games/cinco-carriles ./usr/share/cinco-carriles/proyecto.json ./usr/share/cinco-carriles/scenes/Juego.json
    ./usr/share/doc/cinco-carriles/copyright ./usr/share/doc/cinco-carriles/changelog.Debian.gz
    ./usr/share/man/man6/cinco-carriles.6.gz ./usr/share/locale/en/LC_MESSAGES/cinco-carriles.mo)
[ "$front" = window ] && expected+=("./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" ./usr/lib/games/cinco-carriles/cinco-carriles-escritorio.so)
for file in "${expected[@]}"; do
    grep -q " root/root .* $file$" "$work/contents" || fail "the package has no $file owned by root"
done
! grep -q ' \./usr/bin/' "$work/contents" || fail "the package puts something in /usr/bin: a game's program is in /usr/games"
# Every line of the long description under 80 columns, as dpkg shows it.
dpkg-deb --field "$deb" Description | awk 'length > 79 { bad = 1; print "  " $0 } END { exit bad }' >"$work/long" ||
    fail "description lines of 80 columns or more: $(cat "$work/long")"
if command -v lintian >/dev/null; then
    lintian --no-cfg "$deb" >"$work/lintian" 2>&1
    ! grep -E '^[EW]: ' "$work/lintian" || fail "lintian: $(grep -E '^[EW]: ' "$work/lintian" | head -5)"
    checked=", lintian clean"
else
    checked=", lintian not installed"
fi
dpkg -x "$deb" "$work/deb-raiz"
check_tree "$work/deb-raiz/usr" games
race "$work/deb-raiz/usr/games/cinco-carriles" paquete
window "$work/deb-raiz/usr/games/cinco-carriles" paquete
echo "package: ok (installed tree and $(basename "$deb")${checked})"
