include(GoogleTest)
option(NB_RUN_TESTS "Register the test programs with CTest (off where the host cannot run them)" ON)

# Registers a googletest program. Natively each test case is its own CTest
# test. Under Wine every process start costs a fraction of a second (several
# under emulation), so there a program runs its cases in one process, or in a
# few processes CTest can run side by side: each SHARD names the test suites
# of one process as a googletest filter ("A.*:B.*"), and one more process runs
# every suite no shard names. A suite stays whole within one process, since
# its tests share scratch state such as registry keys. The output of each
# process names any failure.
function(nb_add_gtest target)
  cmake_parse_arguments(arg "" "" "LABELS;SHARD;PROPERTIES" ${ARGN})
  if(NOT NB_RUN_TESTS)
    return()
  endif()
  set(props ${arg_PROPERTIES})
  if(arg_LABELS)
    list(APPEND props LABELS "${arg_LABELS}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(named "")
    set(index 0)
    foreach(filter IN LISTS arg_SHARD)
      math(EXPR index "${index} + 1")
      add_test(NAME ${target}_${index} COMMAND ${target} --gtest_brief=1 --gtest_filter=${filter})
      set_tests_properties(${target}_${index} PROPERTIES TIMEOUT 900 ${props})
      string(APPEND named ":${filter}")
    endforeach()
    if(named)
      string(SUBSTRING "${named}" 1 -1 named)
      set(rest ${target}_rest)
      add_test(NAME ${rest} COMMAND ${target} --gtest_brief=1 --gtest_filter=-${named})
    else()
      set(rest ${target})
      add_test(NAME ${rest} COMMAND ${target} --gtest_brief=1)
    endif()
    set_tests_properties(${rest} PROPERTIES TIMEOUT 900 ${props})
    return()
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${props})
endfunction()
