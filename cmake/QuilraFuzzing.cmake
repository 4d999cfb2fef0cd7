# quilra_add_fuzzer(NAME name SOURCE harness.cpp LIBS ... CORPUS seed-folder [DICT tokens.dict])
# One libFuzzer harness (LLVMFuzzerTestOneInput), its seed corpus and,
# optionally, a dictionary of the input's tokens.
# In a fuzzing build (-DQUILRA_FUZZ=ON, clang) it becomes a fuzzer that CTest
# runs for QUILRA_FUZZ_SECONDS, reading the seeds and keeping what it finds
# in the build folder. In any other build it replays its seeds as a plain
# test, so a crash once found and added to the seeds stays fixed.
set(QUILRA_FUZZ_SECONDS 60 CACHE STRING "How long CTest runs each fuzzer")

function(quilra_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;SOURCE;CORPUS;DICT" "LIBS" ${ARGN})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
  if(QUILRA_FUZZ)
    add_executable(${F_NAME} ${F_SOURCE})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set(found ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
    file(MAKE_DIRECTORY ${found})
    set(dict "")
    if(F_DICT)
      set(dict -dict=${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT})
    endif()
    add_test(NAME ${F_NAME}
      COMMAND ${F_NAME} -max_total_time=${QUILRA_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}- ${dict}
              ${found} ${seeds})
    math(EXPR limit "${QUILRA_FUZZ_SECONDS} + 300")
    set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT ${limit})
    if(NOT TARGET quilra_fuzzers)
      add_custom_target(quilra_fuzzers)
    endif()
    add_dependencies(quilra_fuzzers ${F_NAME})
  else()
    add_executable(${F_NAME} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplaySeeds.cpp)
    add_test(NAME ${F_NAME}_seeds COMMAND ${F_NAME} ${seeds})
    set_tests_properties(${F_NAME}_seeds PROPERTIES LABELS unit TIMEOUT 300)
  endif()
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
endfunction()
