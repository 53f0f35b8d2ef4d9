# SPDX-License-Identifier: MIT
# The save file against .NET and under the fuzzer. Included from the tests section.

# The codec on the command line, for the .NET round trip.
add_executable(perfil_tool ${CMAKE_SOURCE_DIR}/tests/interop/perfil_tool.cpp)
target_link_libraries(perfil_tool PRIVATE juego cinco_warnings)

# Mono writes and reads the same files as the game (needs mono and mcs).
add_test(NAME interop_net
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/interop/run.sh $<TARGET_FILE:perfil_tool> ${CMAKE_BINARY_DIR}/interop)
set_tests_properties(interop_net PROPERTIES TIMEOUT 300 LABELS "interop;CargarYGuardar")

# The reader under libFuzzer for 20 s; builds its own clang project into the build tree first.
add_test(NAME fuzz_leer_datos
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz 20)
set_tests_properties(fuzz_leer_datos PROPERTIES TIMEOUT 900 LABELS "fuzz;CargarYGuardar" RESOURCE_LOCK fuzz_build)

# The replay reader under libFuzzer for 5 s, in the same build tree, so never at once.
add_test(NAME fuzz_leer_repeticion
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz 5 repeticion)
set_tests_properties(fuzz_leer_repeticion PROPERTIES TIMEOUT 900 LABELS "fuzz" RESOURCE_LOCK fuzz_build)
