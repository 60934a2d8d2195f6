# Our own code builds with warnings as errors; third-party headers come in as system includes.
# g++ is the gate: the clang build exists for its sanitizers, and shows its own warnings
# without failing on them.
function(tessera_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Werror>
    -Wno-missing-field-initializers
    # g++ 12 reports false overlaps inside std::string concatenation at -O2 and above.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# tessera_library(NAME folder DEPS ...): one static library per product folder, from its sources.
function(tessera_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tessera_warnings(${name})
endfunction()

# tessera_test(NAME folder DEPS ...): one GoogleTest executable per tests/ folder.
function(tessera_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessera_test_main)
  target_compile_definitions(${name} PRIVATE
    TESSERA_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TESSERA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tessera_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# tessera_bench(NAME DEPS ...): one Google Benchmark program per bench/ folder.
function(tessera_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TESSERA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tessera_warnings(${name})
endfunction()
