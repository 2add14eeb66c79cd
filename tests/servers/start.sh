#!/usr/bin/env bash
# Starts the loopback test servers for one build folder and waits until they
# listen. Usage: start.sh <state folder> [trust tool .exe]
# The state folder receives: servers.txt (ports, document root), root/ (the
# document root), ca.pem and the localhost certificate, server.pid, server.log.
# With a trust tool, the test certificate authority is added to the Wine
# prefix's machine root store, so HTTPS to https://localhost:<port> is trusted.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
state=$1
trust_tool=${2:-}
mkdir -p "$state/root"
"$here/stop.sh" "$state"
rm -f "$state/servers.txt"

# The certificate authority lives as long as the state folder, so the trust
# store changes once and not on every run.
if [ ! -f "$state/ca.pem" ]; then
    "$here/make_certificates.sh" "$state"
fi
if [ -n "$trust_tool" ] && [ ! -f "$state/ca.trusted" ]; then
    root=$(cd "$here/../.." && pwd)
    "$root/scripts/wine-run" "$trust_tool" "Z:$state/ca.pem"
    # The wineserver keeps the store it read; a new one sees the certificate.
    . "$root/scripts/wine-env.sh"
    "$WINESERVER" -k 2>/dev/null || true
    touch "$state/ca.trusted"
fi

setsid /usr/bin/python3 "$here/nb_servers.py" --root "$state/root" --ports-file "$state/servers.txt" \
    --certificates "$here/make_certificates.sh" --state "$state" \
    >"$state/server.log" 2>&1 </dev/null &
echo $! >"$state/server.pid"
for _ in $(seq 1 100); do
    if [ -f "$state/servers.txt" ]; then
        cat "$state/servers.txt"
        exit 0
    fi
    kill -0 "$(cat "$state/server.pid")" 2>/dev/null || break
    sleep 0.1
done
echo "test servers did not start:" >&2
cat "$state/server.log" >&2
exit 1
