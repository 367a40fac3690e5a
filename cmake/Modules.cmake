# skyvane_module(NAME DIR [DEPS ...]): a static library from every .cpp in DIR.
# Each module is its own library so one unfinished module never breaks another's build.
function(skyvane_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# skyvane_dev_build_sources(FILE...): the files whose code differs in a development build get SKYVANE_DEV_BUILD
# (in the calling folder's targets). No other file sees it, so every other object of a development build is the
# same as a release build's and a compiler cache serves one build's objects to the other.
function(skyvane_dev_build_sources)
  if(SKYVANE_DEV_BUILD)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_DEFINITIONS SKYVANE_DEV_BUILD=1)
  endif()
endfunction()

# skyvane_test(NAME DIR [TIMEOUT SECONDS] [DEPS ...]): one GoogleTest executable from every .cpp in DIR, with the
# tests' own main (tests/support: a fresh engine for every test, and a logged error fails it). Each test has the
# presets' time limit (about a minute) unless TIMEOUT gives its program a longer one.
function(skyvane_test name dir)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  set(timeout_property)
  if(ARG_TIMEOUT)
    set(timeout_property TIMEOUT ${ARG_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} skyvane_test_main)
  target_compile_definitions(${name} PRIVATE SKYVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SKYVANE_ASSETS=${CMAKE_SOURCE_DIR}/assets" ${timeout_property})
endfunction()

# skyvane_bench(NAME SOURCE [DEPS ...]): one Google Benchmark executable.
function(skyvane_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${name}*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(bench_${name} PRIVATE SKYVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
