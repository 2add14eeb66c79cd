#!/usr/bin/env python3
"""What each part of a shipped Windows program costs, in bytes.

usage: scripts/engine-size.py <Windows build folder> [program, default bin/novabridge.exe]

Links the program once more as the build does, but with a link map and its
symbol table, into a temporary folder. The map places every input section;
the code of the whole-program step (one object the map cannot split) goes to
the library that defines each function and datum, by name; every unwind
record (.eh_frame) to the part of its function. Code the optimiser inlined
counts for the function it went into.
"""
import bisect
import collections
import os
import re
import subprocess
import sys
import tempfile

TRIPLE = "i686-w64-mingw32"
COLUMNS = [".text", ".eh_frame", ".rdata", ".data"]


def run(args, **kw):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, universal_newlines=True, **kw).stdout


def part_of_file(path):
    rules = [
        (r"libnb_lua\.a", "Lua 5.1"),
        (r"libnb_pugixml\.a", "pugixml"),
        (r"libnb_(zlib|minizip)\.a", "zlib + minizip"),
        (r"libnb_(\w+)\.a", r"our code: \1"),
        (r"novabridge\.dir|nbpack\.dir", "our code: engine"),
        (r"libstdc\+\+\.a|libsupc\+\+\.a", "C++ runtime (libstdc++)"),
        (r"libgcc(_eh)?\.a|crtbegin\.o|crtend\.o", "unwinder, libgcc"),
        (r"libwinpthread\.a|libpthread\.a", "threads (winpthreads)"),
        (r"libmingwex\.a|libmingw32\.a|libmsvcrt\.a|libmoldname\.a|crt2\.o|crtexe", "C runtime (mingw-w64)"),
        (r"delay-load|\.a\(", "import stubs"),
        (r"\.res$|\.rc\.", "resources"),
    ]
    for pattern, name in rules:
        m = re.search(pattern, path)
        if m:
            return m.expand(name)
    return "not attributed"


def library_files(build):
    files = [os.path.join(build, "libnb_%s.a" % n) for n in ("lua", "pugixml", "zlib", "minizip")]
    for layer in ("core", "sys", "net", "ui", "session", "script", "engine"):
        files.append(os.path.join(build, "src", layer, "libnb_%s.a" % layer))
    files.append(os.path.join(build, "src/engine/CMakeFiles/novabridge.dir/main.cpp.obj"))
    files.append(os.path.join(build, "tools/nbpack/libnbpack_commands.a"))
    files.append(os.path.join(build, "tools/nbpack/CMakeFiles/nbpack.dir/main.cpp.obj"))
    return [f for f in files if os.path.exists(f)]


def base_name(symbol):
    # The optimiser's copies keep the name before the first dot
    # (foo.constprop.0, foo.lto_priv.0, foo.part.0, foo.cold).
    return symbol.split(".", 1)[0]


def guess_part(symbol):
    """For code the libraries' machine code has no name for (inlined there)."""
    if "2nb" in symbol or "nbpack" in symbol:
        return "our code: templates, inlined"
    if "pugi" in symbol:
        return "pugixml"
    return "not attributed"


def owners(build):
    """Symbol name -> part, from the machine code the libraries also carry."""
    owner = {}
    for path in library_files(build):
        # The COFF symbol table itself: nm would list the intermediate form's
        # symbols, which leave out the static functions.
        out = run(["%s-objdump" % TRIPLE, "-t", path], stderr=subprocess.DEVNULL)
        for m in re.finditer(r"^\[\s*\d+\]\(sec\s+[1-9]\d*\).*\(scl\s+[23]\) \(nx \d\) 0x[0-9a-f]+ ([^.\s]\S*)$",
                             out, re.M):
            owner.setdefault(base_name(m.group(1)), part_of_file(path))
    return owner


def relink(build, program, folder):
    link = run(["ninja", "-C", build, "-t", "commands", program]).splitlines()[-1]
    exe = os.path.join(folder, "program.exe")
    mapfile = os.path.join(folder, "program.map")
    link = link.replace(" -o %s " % program, " -o %s -Wl,-Map,%s " % (exe, mapfile))
    link = re.sub(r" -Wl,--strip-all| -Wl,--out-implib,\S+", "", link)
    subprocess.run(link, shell=True, check=True, cwd=build, stdout=subprocess.DEVNULL)
    return exe, mapfile


def map_ranges(mapfile):
    """(start, size, output section, input file) of every placed input section."""
    ranges = []
    lines = open(mapfile, errors="replace").read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("Linker script and memory map"))
    output = None
    pending = False
    for line in lines[start:]:
        m = re.match(r"^(\.[\w$.]+)\s", line) or re.match(r"^(\.[\w$.]+)$", line)
        if m:
            output = m.group(1)
            continue
        if re.match(r"^ [\w.$*]\S*$", line):
            pending = True
            continue
        m = re.match(r"^ (\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m and (m.group(1) or pending) and output in COLUMNS:
            size = int(m.group(3), 16)
            if size:
                ranges.append((int(m.group(2), 16), size, output, m.group(4).strip()))
        pending = False
    return ranges


def main():
    build = os.path.abspath(sys.argv[1])
    program = sys.argv[2] if len(sys.argv) > 2 else "bin/novabridge.exe"
    owner = owners(build)
    with tempfile.TemporaryDirectory() as folder:
        exe, mapfile = relink(build, program, folder)
        ranges = map_ranges(mapfile)
        symbols = []
        for line in run(["%s-nm" % TRIPLE, "-n", exe]).splitlines():
            fields = line.split()
            if len(fields) == 3 and fields[1] in "tTrRdD":
                symbols.append((int(fields[0], 16), fields[2]))
        frames = run(["%s-objdump" % TRIPLE, "--dwarf=frames", exe])
        headers = run(["%s-objdump" % TRIPLE, "-h", exe])
        stripped = os.path.join(folder, "stripped.exe")
        run(["%s-strip" % TRIPLE, "-o", stripped, exe])
        file_size = os.path.getsize(stripped)

    table = collections.defaultdict(collections.Counter)
    spans = []  # (start, end, part) of code and data, for the unwind records
    addresses = [a for a, _ in symbols]
    for start, size, section, path in ranges:
        if section == ".eh_frame":
            continue
        if "ltrans" not in path:
            part = part_of_file(path)
            table[part][section] += size
            spans.append((start, start + size, part))
            continue
        # The whole-program object: split by the symbols inside it; a range
        # without a name of its own (a section symbol) goes with the last name.
        end = start + size
        i = bisect.bisect_left(addresses, start)
        part, at = "not attributed", start
        while i < len(symbols) and symbols[i][0] < end:
            address, name = symbols[i]
            if not name.startswith("."):
                if address > at:
                    table[part][section] += address - at
                    spans.append((at, address, part))
                part, at = owner.get(base_name(name)) or guess_part(name), address
            i += 1
        table[part][section] += end - at
        spans.append((at, end, part))
    spans.sort()
    span_starts = [s for s, _, _ in spans]

    def part_at(address):
        i = bisect.bisect_right(span_starts, address) - 1
        return spans[i][2] if i >= 0 and address < spans[i][1] else "not attributed"

    for m in re.finditer(r"^[0-9a-f]+ ([0-9a-f]+) [0-9a-f]+ (?:CIE|FDE cie=[0-9a-f]+ pc=([0-9a-f]+))", frames, re.M):
        size = int(m.group(1), 16) + 4
        table[part_at(int(m.group(2), 16)) if m.group(2) else "unwind record headers (CIE)"][".eh_frame"] += size

    others = {}
    for m in re.finditer(r"^\s*\d+\s+(\.\w+)\s+([0-9a-f]+)", headers, re.M):
        if m.group(1) not in COLUMNS and not m.group(1).startswith(".debug") and m.group(1) != ".bss":
            others[m.group(1)] = int(m.group(2), 16)

    print("%-26s" % "part" + "".join("%10s" % c for c in COLUMNS) + "%10s" % "total")
    for part in sorted(table, key=lambda p: -sum(table[p].values())):
        row = [table[part][c] for c in COLUMNS]
        print("%-26s" % part + "".join("%10d" % v for v in row) + "%10d" % sum(row))
    for name, size in sorted(others.items(), key=lambda kv: -kv[1]):
        print("%-26s" % ("section " + name) + "%50d" % size)
    total = sum(sum(t.values()) for t in table.values()) + sum(others.values())
    print("sections %d bytes; the stripped file %d bytes (sections rounded up to 512 bytes, headers)"
          % (total, file_size))


main()
