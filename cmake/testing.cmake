# vorn_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered with ctest. Tests run with the executable's folder as the
# working directory unless WORKING_DIRECTORY is given.
function(vorn_add_test name)
  if(NOT VORN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main vorn_warnings)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  include(GoogleTest)
  # Names come from each suite's own name generator; the printout of a case is left out.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${T_WORKING_DIRECTORY} DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# vorn_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <folder> [DICT <file>])
# A libFuzzer target when the compiler is clang and VORN_FUZZ is on; otherwise nothing. Each one
# is also a ctest test (label "fuzz") that fuzzes for VORN_FUZZ_SECONDS from the seeds in CORPUS
# (a folder of our own inputs, relative to the calling CMakeLists.txt), so that a crash, a leak or
# an input that takes longer than VORN_FUZZ_INPUT_SECONDS fails the run. What the fuzzer finds
# goes to a corpus in the build tree, never into the seeds.
option(VORN_FUZZ "Build libFuzzer targets (clang only)" OFF)
set(VORN_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz test runs")
set(VORN_FUZZ_INPUT_SECONDS 10 CACHE STRING "The longest one input may take before it counts as a hang")
if(VORN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORN_FUZZ needs clang (libFuzzer); this build uses ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # The libraries under test need the fuzzer's coverage too, not just the harness.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  enable_testing()
  add_custom_target(fuzzers)
endif()
function(vorn_add_fuzzer name)
  if(NOT VORN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS OR NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
    message(FATAL_ERROR "vorn_add_fuzzer(${name}): CORPUS must name a folder of seed inputs")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(fuzzers ${name})

  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_work)
  file(MAKE_DIRECTORY ${work}/corpus ${work}/found)
  set(args -max_total_time=${VORN_FUZZ_SECONDS} -timeout=${VORN_FUZZ_INPUT_SECONDS}
           -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix=${work}/found/)
  if(F_DICT)
    list(APPEND args -dict=${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT})
  endif()
  add_test(NAME fuzz.${name}
           COMMAND ${name} ${args} ${work}/corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS}
           WORKING_DIRECTORY ${work})
  math(EXPR limit "${VORN_FUZZ_SECONDS} + ${VORN_FUZZ_INPUT_SECONDS} + 120")
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${limit})
endfunction()
