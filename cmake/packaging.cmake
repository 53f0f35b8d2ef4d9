# SPDX-License-Identifier: MIT
# How the game installs like any desktop game, and its Debian package. Included at the end
# of the top CMakeLists.txt.
#
#   <prefix>/bin/cinco-carriles             (CINCO_PROGRAM_DIR; games/ in the .deb)
#   <prefix>/lib/games/cinco-carriles/      the window's module, loaded when a window opens
#   <prefix>/share/cinco-carriles/          proyecto.json, scenes/, templates/
#   <prefix>/share/locale/*/LC_MESSAGES/    the catalogues of the languages
#   <prefix>/share/man/man6/                the manual page
#   <prefix>/share/doc/cinco-carriles/      copyright, LICENSE, the release notes (changelog.gz)
#                                           and the package's changelog (changelog.Debian.gz)
#   <prefix>/share/applications/            the menu entry
#   <prefix>/share/icons/hicolor/*/apps/    the icon, as SVG and at every usual size
#   <prefix>/share/metainfo/                what a software centre shows of the game
#
# The program finds its data from its own place (bin/../share/cinco-carriles, the same from
# games/), so the installed tree works under any prefix and wherever it is moved.
include(GNUInstallDirs)

# The application id names the menu entry, the icon and the software centre's page: a
# distributor sets their own.
set(CINCO_APP_ID "org.cincocarriles.CincoCarriles" CACHE STRING "Application id (reverse DNS)")
if(NOT CINCO_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "CINCO_APP_ID must be a reverse-DNS name such as org.example.Game")
endif()
set(CINCO_PROGRAM_DIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Where the program is installed under the prefix (games for a distribution's games folder)")
set(CINCO_SCREENSHOTS_URL "https://cincocarriles.example/docs" CACHE STRING
  "Where the pictures of docs/ are published, for the software centre")
set(CPACK_PACKAGE_CONTACT "Cinco Carriles <equipo@cincocarriles.example>" CACHE STRING "The package's maintainer")
string(REGEX REPLACE "^.*<([^>]+)>.*$" "\\1" CINCO_CONTACT_EMAIL "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cincocarriles.example/")
set(CINCO_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/cinco-carriles")
set(CINCO_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/cinco-carriles")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The releases, out of CHANGELOG.md: the newest one's date, and the software centre's notes.
file(STRINGS "${CMAKE_SOURCE_DIR}/CHANGELOG.md" _changelog ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/CHANGELOG.md")
set(CINCO_RELEASES "")
set(_open FALSE)
foreach(line IN LISTS _changelog)
  if(line MATCHES "^## ([0-9][0-9.]*) — ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    if(_open)
      string(APPEND CINCO_RELEASES "        </ul>\n      </description>\n    </release>\n")
    endif()
    if(NOT CINCO_RELEASE_DATE)
      set(CINCO_RELEASE_DATE "${CMAKE_MATCH_2}")
      set(_newest "${CMAKE_MATCH_1}")
    endif()
    string(APPEND CINCO_RELEASES "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
      "      <description>\n        <ul>\n")
    set(_open TRUE)
  elseif(_open AND line MATCHES "^- (.+)$")
    set(_note "${CMAKE_MATCH_1}")
    string(REPLACE "&" "&amp;" _note "${_note}")
    string(REPLACE "<" "&lt;" _note "${_note}")
    string(REPLACE ">" "&gt;" _note "${_note}")
    string(REPLACE "`" "" _note "${_note}")
    string(APPEND CINCO_RELEASES "          <li>${_note}</li>\n")
  endif()
endforeach()
if(_open)
  string(APPEND CINCO_RELEASES "        </ul>\n      </description>\n    </release>")
endif()
if(NOT _newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is '${_newest}', the project's version ${PROJECT_VERSION}")
endif()

# The way from the installed program to its data, and, for a run in the build tree, a link
# beside the program to the sources' data; no path of the build machine is built in.
file(RELATIVE_PATH _data_from_bin "/${CINCO_PROGRAM_DIR}" "/${CINCO_SHARE_DIR}")
file(RELATIVE_PATH _data_from_games "/games" "/${CINCO_SHARE_DIR}")
if(NOT _data_from_bin STREQUAL _data_from_games)
  message(FATAL_ERROR "CINCO_PROGRAM_DIR must lie beside share/, as bin/ and games/ do")
endif()
target_compile_definitions(runner PRIVATE CINCO_DATA_FROM_BIN="${_data_from_bin}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)

install(TARGETS cinco-carriles RUNTIME DESTINATION ${CINCO_PROGRAM_DIR})

# The window's module: a game's own library, in <prefix>/lib/games/cinco-carriles (out of
# the linker's search path: nothing but the game loads it), found from the program's own
# place by a way fixed here (the same from games/), else beside the program in a build tree.
if(TARGET cinco-carriles-escritorio)
  set(CINCO_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/games/cinco-carriles")
  file(RELATIVE_PATH _module_from_bin "/${CINCO_PROGRAM_DIR}" "/${CINCO_MODULE_DIR}")
  target_compile_definitions(cinco-carriles PRIVATE CINCO_MODULE_FROM_BIN="${_module_from_bin}"
    CINCO_DESKTOP_MODULE="$<TARGET_FILE_NAME:cinco-carriles-escritorio>")
  install(TARGETS cinco-carriles-escritorio LIBRARY DESTINATION ${CINCO_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
include(cmake/translations.cmake)

# The manual page, the licence and the two changelogs, compressed as Debian wants them.
configure_file("${CMAKE_SOURCE_DIR}/packaging/cinco-carriles.6" "${CMAKE_BINARY_DIR}/doc/cinco-carriles.6" COPYONLY)
configure_file("${CMAKE_SOURCE_DIR}/CHANGELOG.md" "${CMAKE_BINARY_DIR}/doc/changelog" COPYONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog" "${CMAKE_BINARY_DIR}/doc/changelog.Debian" COPYONLY)
set(_docs)
foreach(doc cinco-carriles.6 changelog changelog.Debian)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/doc/${doc}.gz"
    COMMAND gzip -9nf -k "${doc}"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/doc"
    DEPENDS "${CMAKE_BINARY_DIR}/doc/${doc}"
    COMMENT "Compressing ${doc}")
  list(APPEND _docs "${CMAKE_BINARY_DIR}/doc/${doc}.gz")
endforeach()
add_custom_target(documentos ALL DEPENDS ${_docs})
install(FILES "${CMAKE_BINARY_DIR}/doc/cinco-carriles.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" "${CMAKE_SOURCE_DIR}/LICENSE"
  "${CMAKE_BINARY_DIR}/doc/changelog.gz" "${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz"
  DESTINATION "${CINCO_DOC_DIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION ${CINCO_SHARE_DIR})

# The menu entry, the icon and the software centre's page only come with a window.
if(TARGET escritorio)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  add_executable(cinco-icono "${CMAKE_SOURCE_DIR}/tools/icon/icono.cpp")
  target_link_libraries(cinco-icono PRIVATE PkgConfig::STB cinco_warnings)
  set(_icons "${CMAKE_BINARY_DIR}/icons")
  add_custom_command(OUTPUT "${_icons}/scalable/apps/${CINCO_APP_ID}.svg"
    COMMAND cinco-icono "${_icons}" "${CINCO_APP_ID}"
    DEPENDS cinco-icono
    COMMENT "Drawing the game's icon")
  add_custom_target(icono ALL DEPENDS "${_icons}/scalable/apps/${CINCO_APP_ID}.svg")
  install(DIRECTORY "${_icons}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

  configure_file("${CMAKE_SOURCE_DIR}/packaging/cinco-carriles.desktop.in"
    "${CMAKE_BINARY_DIR}/${CINCO_APP_ID}.desktop" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/${CINCO_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/cinco-carriles.metainfo.xml.in"
    "${CMAKE_BINARY_DIR}/${CINCO_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/${CINCO_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The Debian package: `cpack -G DEB` in a release build. dpkg-shlibdeps finds the libraries
# the program links; what the window loads or uses while it plays is listed by hand: the
# OpenGL loader and Mesa's drivers (a software one among them, for a machine without a GPU),
# the fonts, and the certificates the connection check's HTTPS needs. A build without the
# window talks to no network and draws nothing, so it needs none of them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cinco-carriles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Cinco Carriles")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade car race on a straight road of five lanes")
# Lines under 80 columns, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION "\
You hold your place while the road, the item boxes, the obstacles and
the scenery rush towards you: change lanes to dodge and to pick up
boxes, fire nitro when the bar is full, use what a box gives you, and
beat up to four computer rivals to the finish flag. Between races, buy
any of nineteen cars with the coins you win. In Spanish or English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision: the Debian changelog's first entry is this version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# A game's program lives in /usr/games, whatever CINCO_PROGRAM_DIR the build installs to.
set(CINCO_PROGRAM_DIR_IN_PACKAGE games)
configure_file("${CMAKE_SOURCE_DIR}/packaging/paquete.cmake.in" "${CMAKE_BINARY_DIR}/paquete.cmake" @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_BINARY_DIR}/paquete.cmake")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET escritorio)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates, fonts-dejavu-core, libgl1, libgl1-mesa-dri")
  # The privacy policy opens in the browser through xdg-open; without it the game says so.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
include(CPack)

# Installs the build into a temporary root and runs the installed game from there; also
# builds the .deb and runs the game out of it.
if(CINCO_TESTS)
  set(_front_end headless)
  if(TARGET escritorio)
    set(_front_end window)
  endif()
  add_test(NAME package_install
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/package/install.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}"
            "${CINCO_APP_ID}" ${_front_end})
  set_tests_properties(package_install PROPERTIES TIMEOUT 600 LABELS "package")
endif()
