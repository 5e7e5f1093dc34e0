# bl_add_test(NAME SOURCES... LIBS libs...)
# One GoogleTest executable; every TEST in it becomes a ctest case that runs
# with the source tree's data/ folder as BL_DATA. BL_SOURCE_DIR names the
# source tree at compile time.
# X_DISPLAY: the tests start virtual X servers and real windows; they take
# turns (two at once on a loaded machine lose their displays now and then)
# and a hung one is stopped.
function(bl_add_test name)
  cmake_parse_arguments(T "X_DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(display)
  if(T_X_DISPLAY)
    set(display RESOURCE_LOCK x_display TIMEOUT 600)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "BL_DATA=${CMAKE_SOURCE_DIR}/data" ${display}
    DISCOVERY_TIMEOUT 60)
endfunction()


# Adds every subfolder of the current folder that has a CMakeLists.txt of
# its own: each area keeps its tests, benchmarks, fuzzers and tools there.
function(bl_add_area_folders)
  file(GLOB areas LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(area ${areas})
    if(IS_DIRECTORY ${area} AND EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
