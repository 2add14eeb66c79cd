# Third-party libraries. Natively: Debian's -dev packages. For Windows: the
# Debian source packages fetched by the bootstrap, compiled here.
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  # Lua compiled as C++, so a script error unwinds C++ destructors.
  pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1-c++)
  add_library(nb_lua INTERFACE)
  target_link_libraries(nb_lua INTERFACE PkgConfig::LUA)
  target_compile_definitions(nb_lua INTERFACE NB_LUA_SYSTEM_HEADERS=1)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  add_library(nb_minizip INTERFACE)
  find_package(ZLIB REQUIRED)
  target_link_libraries(nb_minizip INTERFACE PkgConfig::MINIZIP ZLIB::ZLIB)
  find_package(pugixml REQUIRED)
  add_library(nb_pugixml INTERFACE)
  target_link_libraries(nb_pugixml INTERFACE pugixml::pugixml)
  find_package(GTest REQUIRED)
  return()
endif()

set(NB_SRC ${NB_CACHE}/src)
foreach(dir lua5.1-5.1.5 pugixml-1.13 zlib-1.2.13)
  if(NOT EXISTS ${NB_SRC}/${dir})
    message(FATAL_ERROR "${NB_SRC}/${dir} is missing: run scripts/bootstrap.sh first")
  endif()
endforeach()

# Lua 5.1 with its default 5.0 compatibility switches, compiled as C++.
file(GLOB lua_sources ${NB_SRC}/lua5.1-5.1.5/src/*.c)
list(FILTER lua_sources EXCLUDE REGEX "/(lua|luac|print)\\.c$")
set_source_files_properties(${lua_sources} PROPERTIES LANGUAGE CXX)
add_library(nb_lua STATIC ${lua_sources})
target_include_directories(nb_lua SYSTEM PUBLIC ${NB_SRC}/lua5.1-5.1.5/src)
target_compile_options(nb_lua PRIVATE -w -x c++)
# The interpreter runs every line of every script: compiled for size it takes
# about half as long again (bench/script_host_bench).
nb_compile_for_speed(${lua_sources})

add_library(nb_pugixml STATIC ${NB_SRC}/pugixml-1.13/src/pugixml.cpp)
target_include_directories(nb_pugixml SYSTEM PUBLIC ${NB_SRC}/pugixml-1.13/src)
# Without its std::istream/std::ostream functions: they alone would link the
# C++ streams and locales into the engine (about 700 KB). Documents go to
# strings through core/xml/xml_string.h.
target_compile_definitions(nb_pugixml PUBLIC PUGIXML_NO_STL)

# zlib, linked into the engine: Windows has no zlib1.dll of its own, and the
# toolchain's import library would make the engine need one.
set(z ${NB_SRC}/zlib-1.2.13)
add_library(nb_zlib STATIC ${z}/adler32.c ${z}/compress.c ${z}/crc32.c ${z}/deflate.c ${z}/gzclose.c
            ${z}/gzlib.c ${z}/gzread.c ${z}/gzwrite.c ${z}/infback.c ${z}/inffast.c ${z}/inflate.c
            ${z}/inftrees.c ${z}/trees.c ${z}/uncompr.c ${z}/zutil.c)
target_include_directories(nb_zlib SYSTEM PUBLIC ${z})
target_compile_options(nb_zlib PRIVATE -w)
# Every byte of a data file and a server file passes through these.
nb_compile_for_speed(${z}/inflate.c ${z}/inffast.c ${z}/inftrees.c ${z}/adler32.c ${z}/crc32.c)

# minizip from zlib's contrib, used in raw mode only (the encryption is ours).
set(mz ${z}/contrib/minizip)
add_library(nb_minizip STATIC ${mz}/ioapi.c ${mz}/zip.c ${mz}/unzip.c ${mz}/iowin32.c)
target_include_directories(nb_minizip SYSTEM PUBLIC ${mz})
target_compile_definitions(nb_minizip PUBLIC NOCRYPT NOUNCRYPT)
target_compile_options(nb_minizip PRIVATE -w)
target_link_libraries(nb_minizip PUBLIC nb_zlib)

# googletest from the package's sources; it defines GTest::gtest and gtest_main.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
