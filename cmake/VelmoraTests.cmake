# velmora_discover_tests(TARGET [PRE_TEST] [TIMEOUT SECONDS] [ENVIRONMENT VAR=VALUE...])
#
# Registers every GoogleTest case of TARGET with CTest, each run with the given
# environment and, with TIMEOUT, failed once it has run that many seconds (for
# cases whose fault would be a hang). PRE_TEST lists the cases when ctest runs
# instead of after the build (for programs whose cases come from files found at
# run time). gtest_discover_tests cannot carry a list of variables itself: it
# passes its PROPERTIES through several layers of list expansion and only the
# first variable arrives. So the discovered names are kept in a list, and a
# script that CTest reads right after them sets the whole environment on each.
function(velmora_discover_tests target)
  cmake_parse_arguments(arg "PRE_TEST" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  set(mode POST_BUILD)
  if(arg_PRE_TEST)
    set(mode PRE_TEST)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE ${mode} DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_TESTS)
  if(NOT arg_ENVIRONMENT AND NOT arg_TIMEOUT)
    return()
  endif()
  set(properties "")
  if(arg_ENVIRONMENT)
    string(JOIN ";" environment ${arg_ENVIRONMENT})
    string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
  endif()
  if(arg_TIMEOUT)
    string(APPEND properties " TIMEOUT ${arg_TIMEOUT}")
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake")
  file(WRITE "${script}"
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES${properties})\n"
    "endif()\n")
  # After gtest_discover_tests' own include file, so the names are known.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# Tests never need a sound card or a display.
set(VELMORA_TEST_ENVIRONMENT SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy)
