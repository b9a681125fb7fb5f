# project_test(NAME SOURCES ... LIBS ...) - a GoogleTest program run by CTest.
# Widget tests run on Qt's offscreen platform, so no display is needed.
include(GoogleTest)
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TEST_DATA_DIR=${CMAKE_SOURCE_DIR}/tests/data"
    DISCOVERY_MODE PRE_TEST)
endfunction()
