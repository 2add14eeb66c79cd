#!/usr/bin/env bash
# check_engine_imports.sh <engine.exe> [delay-loaded library...]: the engine
# must start on a bare Windows, so every library it imports has to be one that
# Windows itself ships. A third-party DLL among them (zlib1.dll from the
# toolchain's import library, say) fails here, not on a user's machine. The
# delay-loaded libraries are system libraries by construction
# (cmake/DelayLoad.cmake); none of them may be imported at start.
set -euo pipefail
engine=${1:?usage: check_engine_imports.sh <engine.exe> [delay-loaded library...]}
shift
system_libraries=" advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll iphlpapi.dll
 kernel32.dll mpr.dll msi.dll msimg32.dll msvcrt.dll netapi32.dll odbc32.dll odbccp32.dll ole32.dll
 oleaut32.dll rpcrt4.dll secur32.dll setupapi.dll shell32.dll shlwapi.dll srclient.dll user32.dll
 userenv.dll uxtheme.dll version.dll windowscodecs.dll winmm.dll wininet.dll winspool.drv ws2_32.dll "
imports=$(i686-w64-mingw32-objdump -p "$engine" | awk '/DLL Name:/ {print tolower($3)}' | sort -u)
system_libraries=" $(echo $system_libraries) "  # one space between names, and at both ends
status=0
for library in $imports; do
    case "$system_libraries" in
        *" $library "*) ;;
        *) echo "the engine imports $library, which Windows does not ship"; status=1 ;;
    esac
done
for library in "$@"; do
    case " $(echo $imports) " in
        *" $library.dll "*) echo "the engine loads $library.dll at start, not at its first call"; status=1 ;;
    esac
done
[ "$status" -eq 0 ] && echo "engine imports: $(echo $imports); at first call: $*"
exit $status
