# quilra_add_gtest(NAME name SOURCES ... LIBS ... [GUI])
# One GoogleTest executable whose tests CTest lists one by one. GUI tests run
# on Qt's offscreen platform, so they need no display.
function(quilra_add_gtest)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE QUILRA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(env "")
  if(T_GUI)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
