# quilra_add_gtest(NAME name SOURCES ... LIBS ... [GUI | E2E])
# One GoogleTest executable whose tests CTest lists one by one, labelled for
# `ctest -L`:
#   unit  (the default) plain C++, no display;
#   gui   widget tests on Qt's offscreen platform, no display either;
#   e2e   the real program on a virtual X server (Xvfb) that the tests start;
#         their in-process parts run offscreen.
function(quilra_add_gtest)
  cmake_parse_arguments(T "GUI;E2E" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(label unit)
  set(env "")
  if(T_GUI)
    set(label gui)
  elseif(T_E2E)
    set(label e2e)
  endif()
  if(T_GUI OR T_E2E)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
