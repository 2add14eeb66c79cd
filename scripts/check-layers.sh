#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The
# layers, lowest first: core <- sys <- net, ui <- session <- script <- engine;
# net and ui stand side by side and do not include each other. The core is
# portable: it never includes a Windows header either. Outside src/, nbpack
# (tools/) uses the core and Lua only, and the plug-in SDK (sdk/) builds on
# the interpreter alone: neither includes any of the engine's layers.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

layers=" core sys net ui session script engine "

# What each part of the tree may include, itself included.
declare -A allowed=(
    [src/core]="core"
    [src/sys]="core sys"
    [src/net]="core sys net"
    [src/ui]="core sys ui"
    [src/session]="core sys net ui session"
    [src/script]="core sys net ui session script"
    [src/engine]="core sys net ui session script engine"
    [tools]="core"
    [sdk]=""
)

status=0
for part in "${!allowed[@]}"; do
    [ -d "$part" ] || continue
    case "$part" in
        src/*) who="the ${part#src/} layer" ;;
        *) who="$part/" ;;
    esac
    while IFS=: read -r file line text; do
        path=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/' <<<"$text")
        target=${path%%/*}
        case "$layers" in
            *" $target "*) ;;
            *) continue ;;   # a third-party, system or generated header
        esac
        # <sys/stat.h> and the like are the system's: a header in angle
        # brackets counts when it is one of ours.
        [[ "$text" == *"<"* && ! -f "src/$path" ]] && continue
        case " ${allowed[$part]} " in
            *" $target "*) ;;
            *) echo "$file:$line: $who includes the $target layer: $text"; status=1 ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' "$part")
done
while IFS= read -r hit; do
    echo "$hit: the portable core includes a Windows header"
    status=1
done < <(grep -rniE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' src/core)

[ $status -eq 0 ] && echo "layers: every include points to the same or a lower layer"
exit $status
