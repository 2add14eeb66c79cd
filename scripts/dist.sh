#!/usr/bin/env bash
# Writes what a publisher takes: the engine as shipped, nbpack for Windows and
# Linux, the plug-in SDK, the documents, the notices of the code linked in,
# and SHA256SUMS over every file.
# usage: scripts/dist.sh <Windows build folder> <native build folder> <output folder>
set -euo pipefail
win=${1:?usage: scripts/dist.sh <Windows build folder> <native build folder> <output folder>}
native=${2:?usage: scripts/dist.sh <Windows build folder> <native build folder> <output folder>}
out=${3:?usage: scripts/dist.sh <Windows build folder> <native build folder> <output folder>}
root=$(cd "$(dirname "$0")/.." && pwd)
lua="$root/.cache/src/lua5.1-5.1.5"
goal=1500000  # bytes: the shipped engine with every feature in

rm -rf "$out"
mkdir -p "$out/sdk/lua" "$out/sdk/example" "$out/docs/screens" "$out/licenses"

# The build links both Windows programs stripped (cmake/SmallEngine.cmake):
# these are the bytes the Windows tests and ./nb demo run.
cp "$win/bin/novabridge.exe" "$out/novabridge.exe"
cp "$win/tools/nbpack/nbpack.exe" "$out/nbpack.exe"
strip -o "$out/nbpack" "$native/tools/nbpack/nbpack"

cp "$root"/sdk/novabridge_plugin.h "$root"/sdk/novabridge_lua_api.h "$root"/sdk/novabridge_lua_api.c "$out/sdk/"
cp "$lua"/src/lua.h "$lua"/src/luaconf.h "$lua"/src/lauxlib.h "$lua"/src/lualib.h "$out/sdk/lua/"
cp "$root/examples/sample_plugin/sample_plugin.c" "$out/sdk/example/"

cp "$root"/docs/*.md "$out/docs/"
cp "$root"/docs/screens/*.png "$out/docs/screens/"

cp "$lua/COPYRIGHT" "$out/licenses/lua.txt"
cp "$root/.cache/src/pugixml-1.13/LICENSE.md" "$out/licenses/pugixml.txt"
cp "$root/.cache/src/zlib-1.2.13/LICENSE" "$out/licenses/zlib.txt"
cp /usr/share/doc/mingw-w64-i686-dev/copyright "$out/licenses/mingw-w64-runtime.txt"

version=$(/usr/bin/python3 - "$out/novabridge.exe" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack_from("<II", data, at + 8)
print("%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF))
PY
)
size=$(stat -c %s "$out/novabridge.exe")

cat >"$out/README.txt" <<EOF
Novabridge $version

novabridge.exe     the update engine (32-bit Windows). Ship it beside your
                   application with your project's data file of the same base
                   name (novabridge.dat); rename both alike if you wish.
nbpack.exe         the publisher's tool, for Windows
nbpack             the same for Linux (x86-64; needs the Debian packages
                   liblua5.1-0 libminizip1 libpugixml1v5 libssl3 zlib1g)
sdk/               the action plug-in SDK: its headers and library source,
                   Lua 5.1's headers (sdk/lua), a sample plug-in; see
                   docs/PLUGIN_SDK.md
docs/              the project format, signing, plug-ins, the screen types
licenses/          the notices of the libraries linked into the programs
SHA256SUMS         the SHA-256 of every file here (sha256sum -c SHA256SUMS)

A first project:
  nbpack new MyProduct --name "My Product"
then follow MyProduct/README.txt.

Building a plug-in with mingw-w64:
  i686-w64-mingw32-gcc -shared -O2 -I sdk -I sdk/lua my_plugin.c \\
      sdk/novabridge_lua_api.c -static-libgcc -o my_plugin.dll
EOF

(cd "$out" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' sha256sum >SHA256SUMS)

echo "dist: $out"
echo "dist: novabridge.exe $version, $size bytes ($(awk -v s="$size" 'BEGIN {printf "%.2f", s / 1e6}') MB; goal <= 1.50 MB)"
[ "$size" -le "$goal" ] || echo "dist: the engine is larger than its goal" >&2
echo "dist: $(($(wc -l <"$out/SHA256SUMS"))) files listed in SHA256SUMS"
