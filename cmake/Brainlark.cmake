# bl_add_test(NAME SOURCES... LIBS libs...)
# One GoogleTest executable; every TEST in it becomes a ctest case that runs
# with the source tree's data/ folder as BL_DATA. BL_SOURCE_DIR names the
# source tree at compile time.
function(bl_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "BL_DATA=${CMAKE_SOURCE_DIR}/data"
    DISCOVERY_TIMEOUT 60)
endfunction()

# bl_add_fuzzer(NAME SOURCES ... LIBS ... [CORPUS dir] [SECONDS n])
# A libFuzzer target (only in a BL_FUZZ build) and a short ctest run of it,
# labelled "sanitized" so `make test` runs it in the sanitizer build.
function(bl_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 15)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  set(seeds "")
  if(F_CORPUS)
    set(seeds ${F_CORPUS})
  endif()
  add_test(NAME ${name}_short
    COMMAND sh -c "mkdir -p '${work}' && '$<TARGET_FILE:${name}>' -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 '${work}' ${seeds}")
  set_tests_properties(${name}_short PROPERTIES LABELS sanitized TIMEOUT 300
    ENVIRONMENT "BL_DATA=${CMAKE_SOURCE_DIR}/data;BL_SOURCE=${CMAKE_SOURCE_DIR};BL_PLATFORM=headless")
endfunction()
