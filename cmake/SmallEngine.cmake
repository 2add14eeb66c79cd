# The Windows build keeps the shipped programs small (docs/BUILD.md has the
# figures and what each step saves).
# - Every function and datum in a section of its own, and the linker drops
#   the sections nothing refers to. The linker keeps every .eh_frame, and the
#   unwind tables refer to every function, so this drops data only (the
#   system's GUID tables, for one); unused code goes through the next step.
# - The code is compiled for size, once as machine code (what the test
#   programs link) and once as the compiler's intermediate form, from which the
#   shipped programs are optimised as a whole: every function no export and no
#   caller reaches is left out, small ones are inlined across files.
# - The shipped programs are linked without symbols and debug sections.
if(WIN32)
  add_compile_options(-ffunction-sections -fdata-sections
                      "$<$<CONFIG:Release>:-Os;-flto;-ffat-lto-objects>")
  # Every other program links the machine code: quicker, and what they test
  # is the same source.
  add_link_options(LINKER:--gc-sections "$<$<CONFIG:Release>:-fno-lto>")
endif()

# Compiles the given sources (of targets in the calling folder) for speed in
# a build otherwise optimised for size: the loops the benchmarks time. The
# whole-program step keeps each function's own optimisation level.
function(nb_compile_for_speed)
  if(WIN32)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                                PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release>:-O2>")
  endif()
endfunction()

# A program publishers ship: optimised as a whole, stripped. One partition:
# GCC 12 fails with an internal error when it splits the engine into several
# (store merging, binds_to_current_def_p), and one also gives the smallest code.
function(nb_shipped_program target)
  if(WIN32)
    target_link_options(${target} PRIVATE "$<$<CONFIG:Release>:-Os;-flto;-flto-partition=one>"
                        LINKER:--strip-all)
  endif()
endfunction()
