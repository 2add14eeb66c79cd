#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The
# layers, lowest first: core <- sys <- net, ui <- session <- script <- engine;
# net and ui stand side by side and do not include each other. The core is
# portable: it never includes a Windows header either.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/src"

# What each layer may include, itself included.
declare -A allowed=(
    [core]="core"
    [sys]="core sys"
    [net]="core sys net"
    [ui]="core sys ui"
    [session]="core sys net ui session"
    [script]="core sys net ui session script"
    [engine]="core sys net ui session script engine"
)

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/' <<<"$text")
        [ -n "${allowed[$target]+set}" ] || continue   # a third-party or generated header
        case " ${allowed[$layer]} " in
            *" $target "*) ;;
            *) echo "src/$file:$line: the $layer layer includes the $target layer: $text"; status=1 ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$layer")
done
while IFS= read -r hit; do
    echo "src/$hit: the portable core includes a Windows header"
    status=1
done < <(grep -rniE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' core)

[ $status -eq 0 ] && echo "layers: every include points to the same or a lower layer"
exit $status
