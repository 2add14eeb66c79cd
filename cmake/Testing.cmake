include(GoogleTest)
option(NB_RUN_TESTS "Register the test programs with CTest (off where the host cannot run them)" ON)

# Registers a googletest program. Tests are listed when CTest runs, not at
# build time, so building never needs Wine.
function(nb_add_gtest target)
  cmake_parse_arguments(arg "" "" "LABELS" ${ARGN})
  if(NOT NB_RUN_TESTS)
    return()
  endif()
  set(props TIMEOUT 120)
  if(arg_LABELS)
    list(APPEND props LABELS "${arg_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
