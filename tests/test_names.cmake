# Fails when a test's name is an index or a printout of its case: every parameterised suite
# names its cases, so that a name says what it tests and reads the same in every build.
#   cmake -DBUILD_DIR=<build tree> -P test_names.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
set(unnamed "")
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  if(name MATCHES "/[0-9]+$" OR name MATCHES "GetParam|byte object")
    string(APPEND unnamed "\n  ${name}")
  endif()
endforeach()
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "No tests listed in ${BUILD_DIR}")
endif()
if(unnamed)
  message(FATAL_ERROR "Parameterised tests without a name generator:${unnamed}")
endif()
