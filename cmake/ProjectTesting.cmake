# project_test(NAME SOURCES ... LIBS ... [PROPERTIES name value ...]) - a
# GoogleTest program run by CTest; PROPERTIES are added to each of its tests.
# Widget tests run on Qt's offscreen platform, so no display is needed.
include(GoogleTest)
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    # One value per property: gtest_discover_tests flattens a list value,
    # which made set_tests_properties drop every property of the tests.
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
               ${ARG_PROPERTIES}
    DISCOVERY_MODE PRE_TEST)
endfunction()
