# SPDX-License-Identifier: MIT
# The catalogues of the player's languages: every po/<language>.po listed in po/LINGUAS is
# compiled by msgfmt (Debian package gettext) into <build>/locale/<language>/LC_MESSAGES/
# cinco-carriles.mo, where a program in the build tree finds it, and installed into
# share/locale. Spanish, the game's own language, needs no catalogue to be shown.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" CINCO_LANGUAGES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/LINGUAS")
set(_catalogues)
foreach(language IN LISTS CINCO_LANGUAGES)
  string(STRIP "${language}" language)
  set(_po "${CMAKE_SOURCE_DIR}/po/${language}.po")
  set(_mo "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/cinco-carriles.mo")
  add_custom_command(OUTPUT "${_mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES"
    COMMAND ${MSGFMT} --check -o "${_mo}" "${_po}"
    DEPENDS "${_po}"
    COMMENT "Compiling the catalogue of ${language}")
  list(APPEND _catalogues "${_mo}")
  install(FILES "${_mo}" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES")
endforeach()
add_custom_target(catalogos ALL DEPENDS ${_catalogues})
