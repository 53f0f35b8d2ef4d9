# SPDX-License-Identifier: MIT
# The desktop front end's tests. Included from the tests section, after `pruebas`.
if(TARGET escritorio)
  target_link_libraries(pruebas PRIVATE escritorio)

  # A real window under a virtual display of its own: the menu is drawn, not blank, with
  # its words on it.
  add_test(NAME desktop_screenshot
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/screenshot_check.sh
            $<TARGET_FILE:cinco-carriles> ${CMAKE_BINARY_DIR}/desktop-screenshot)
  # Under the address sanitizer the leak check stays off for this one: libdbus (through
  # SDL) and Mesa keep a few allocations to the end of the process. Our own code's leaks
  # are checked by `pruebas`.
  set_tests_properties(desktop_screenshot PROPERTIES TIMEOUT 300 LABELS "desktop"
    ENVIRONMENT "CINCO_PNG_INFO=$<TARGET_FILE:cinco-png-info>;ASAN_OPTIONS=detect_leaks=0")
  # The window's run against its script and --frames, on a virtual display.
  add_test(NAME desktop_window_run
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/cli/window.sh $<TARGET_FILE:cinco-carriles>)
  set_tests_properties(desktop_window_run PROPERTIES TIMEOUT 300 LABELS "desktop"
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  # The whole game in a window with the keyboard alone and with a gamepad alone, through
  # SDL's own queue, on a virtual display of its own.
  file(GLOB WINDOW_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ventana/*.cpp)
  add_executable(pruebas-ventana ${WINDOW_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/app/desktop.cpp)
  target_link_libraries(pruebas-ventana PRIVATE runner escritorio GTest::gtest GTest::gmock GTest::gtest_main
                        cinco_warnings)
  # The server is kept as it is between clients (-noreset): the tests open and close their
  # windows one after another, and a client that came while a reset was under way on a
  # busy machine found no display.
  add_test(NAME desktop_hands
    COMMAND xvfb-run -a -s "-screen 0 1280x800x24 -noreset" $<TARGET_FILE:pruebas-ventana>)
  set_tests_properties(desktop_hands PROPERTIES TIMEOUT 1200 LABELS "desktop"
    ENVIRONMENT "CINCO_DATA=${CMAKE_SOURCE_DIR}/data;ASAN_OPTIONS=detect_leaks=0")
else()
  # Without the front end its tests have nothing to link against.
  get_target_property(_sources pruebas SOURCES)
  list(FILTER _sources EXCLUDE REGEX "tests/desktop/")
  set_target_properties(pruebas PROPERTIES SOURCES "${_sources}")
endif()
