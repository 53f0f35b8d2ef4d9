# SPDX-License-Identifier: MIT
# How the game installs like any desktop game, and its Debian package. Included at the end
# of the top CMakeLists.txt.
#
#   <prefix>/bin/cinco-carriles
#   <prefix>/share/cinco-carriles/          proyecto.json, scenes/, templates/
#   <prefix>/share/applications/            the menu entry
#   <prefix>/share/icons/hicolor/*/apps/    the icon, as SVG and at every usual size
#   <prefix>/share/metainfo/                what a software centre shows of the game
#
# The program finds its data from its own place (bin/../share/cinco-carriles), so the
# installed tree works under any prefix and wherever it is moved.
include(GNUInstallDirs)

set(CINCO_APP_ID "example.cincocarriles.CincoCarriles")
set(CINCO_RELEASE_DATE "2026-12-24")
set(CINCO_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/cinco-carriles")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The way from the installed program to its data, and, for a run in the build tree, a link
# beside the program to the sources' data; no path of the build machine is built in.
file(RELATIVE_PATH _data_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${CINCO_SHARE_DIR}")
target_compile_definitions(runner PRIVATE CINCO_DATA_FROM_BIN="${_data_from_bin}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)

install(TARGETS cinco-carriles RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
include(cmake/translations.cmake)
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

  install(FILES "${CMAKE_SOURCE_DIR}/packaging/${CINCO_APP_ID}.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/${CINCO_APP_ID}.metainfo.xml.in"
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
set(CPACK_PACKAGE_CONTACT "Cinco Carriles <equipo@cincocarriles.example>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade car race on a straight road of five lanes")
set(CPACK_PACKAGE_DESCRIPTION "\
You hold your place while the road, the item boxes, the obstacles and the scenery
rush towards you: change lanes to dodge and to pick up boxes, fire nitro when the
bar is full, use what a box gives you, and beat up to four computer rivals to the
finish flag. Between races, buy any of nineteen cars with the coins you win.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cincocarriles.example/")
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
