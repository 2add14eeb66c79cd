# Our own targets build with warnings as errors; third-party code does not.
function(nb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
endfunction()
