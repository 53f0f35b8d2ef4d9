# How the game installs. Included at the end of the top CMakeLists.txt.
#
#   <prefix>/bin/cinco-carriles
#   <prefix>/share/cinco-carriles/          proyecto.json, scenes/, templates/
#
# The program finds its data from its own place (bin/../share/cinco-carriles), so the
# installed tree works under any prefix and wherever it is moved.
include(GNUInstallDirs)

set(CINCO_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/cinco-carriles")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The way from the installed program to its data, and, for a run in the build tree, a link
# beside the program to the sources' data; no path of the build machine is built in.
file(RELATIVE_PATH _data_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${CINCO_SHARE_DIR}")
target_compile_definitions(runner PRIVATE CINCO_DATA_FROM_BIN="${_data_from_bin}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)

install(TARGETS cinco-carriles RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION ${CINCO_SHARE_DIR})
