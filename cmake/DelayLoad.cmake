# System libraries that few sessions use, linked so that Windows loads them at
# their first call instead of at start: every library loaded at start, and
# every library it imports in turn, adds to the engine's start-up time.
# nb_delay_load(<target> <name>...) links <target> (and what links it) with
# delay-load import libraries of the named system libraries (e.g. "winmm" for
# winmm.dll), made at configure time from the toolchain's own import
# libraries: their function list becomes a module definition, which dlltool
# turns into a library whose calls go through the loader helper of the
# runtime (__delayLoadHelper2). Only for functions: data a library exports
# cannot be delay-loaded.
# The library holds one member per function: its address slot, whose first
# value is its loading stub, and the stub. A call, through the slot or the
# stub, brings in that member alone, so a program carries only the functions
# it calls (the engine 40 of the 1861; keeping them all, with -u, made it
# 96 KB larger).
# The libraries are recorded in the global property NB_DELAY_LOADED.
function(nb_delay_load target)
  if(NOT WIN32)
    return()
  endif()
  find_program(NB_DLLTOOL NAMES ${NB_MINGW_TRIPLE}-dlltool dlltool REQUIRED)
  find_program(NB_NM NAMES ${NB_MINGW_TRIPLE}-nm nm REQUIRED)
  set(folder ${CMAKE_BINARY_DIR}/delay-load)
  file(MAKE_DIRECTORY ${folder})
  foreach(name IN LISTS ARGN)
    set(output ${folder}/lib${name}_delay.a)
    find_library(NB_IMPORT_${name} ${name} REQUIRED)
    if(NOT EXISTS ${output} OR ${NB_IMPORT_${name}} IS_NEWER_THAN ${output})
      execute_process(COMMAND ${NB_NM} ${NB_IMPORT_${name}} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed
                      ERROR_QUIET)
      if(failed)
        message(FATAL_ERROR "cannot list the functions of ${NB_IMPORT_${name}}")
      endif()
      # "__imp__Name@8" is the import of the stdcall function Name.
      string(REGEX MATCHALL "__imp__[A-Za-z0-9_@?$]+" imports "${symbols}")
      list(REMOVE_DUPLICATES imports)
      list(TRANSFORM imports REPLACE "^__imp__" "")
      # The entry points every COM server exports (DllGetClassObject, ...) are
      # no call of ours, and other import libraries define them too.
      list(FILTER imports EXCLUDE REGEX "^Dll")
      list(JOIN imports "\n" exports)
      file(WRITE ${folder}/${name}.def "LIBRARY ${name}.dll\nEXPORTS\n${exports}\n")
      # -k: the loader looks functions up by their plain names, without "@8".
      execute_process(COMMAND ${NB_DLLTOOL} -k -d ${folder}/${name}.def -D ${name}.dll -y ${output}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "cannot make the delay-load library of ${name}.dll")
      endif()
    endif()
    target_link_libraries(${target} PUBLIC ${output})
    set_property(GLOBAL APPEND PROPERTY NB_DELAY_LOADED ${name})
  endforeach()
endfunction()
