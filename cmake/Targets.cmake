# Source globbing and the test and benchmark targets. New files are picked up at the next build.

# Collects the .cpp files under the given folders into OUT_VAR.
function(outpost_glob_sources OUT_VAR)
  set(result)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${OUT_VAR} ${result} PARENT_SCOPE)
endfunction()

# One test executable per folder that holds tests (tests/engine/ecs -> test_engine_ecs);
# tests/harness is a library every test links.
function(outpost_add_test_folders)
  include(GoogleTest)
  file(GLOB_RECURSE harness_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/harness/*.cpp)
  add_library(test_harness STATIC ${harness_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(test_harness PUBLIC game GTest::gtest GTest::gmock)
  target_include_directories(test_harness PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  # Tests that read the source tree itself (the layer order) find it here.
  target_compile_definitions(test_harness PUBLIC OUTPOST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

  file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*Test*.cpp)
  set(folders)
  foreach(file ${test_files})
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT dir MATCHES "/tests/harness(/|$)")
      list(APPEND folders ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(dir ${folders})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_harness GTest::gtest_main)
    if(name STREQUAL "test_engine_physics")
      # Its tests of the Bullet world include Bullet's headers.
      target_link_libraries(${name} PRIVATE outpost_bullet)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;OUTPOST_TEST=1")
  endforeach()
endfunction()

# Every bench/<name>.cpp or bench/<name>/ folder becomes bench_<name>.
function(outpost_add_benchmarks)
  file(GLOB entries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME_WE)
    if(IS_DIRECTORY ${entry})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${entry}/*.cpp)
    elseif(entry MATCHES "\\.cpp$")
      set(sources ${entry})
    else()
      continue()
    endif()
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE game benchmark::benchmark)
    # The scripted player of the whole-level runs is shared with the tests (tests/harness, no test framework).
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endforeach()
endfunction()
