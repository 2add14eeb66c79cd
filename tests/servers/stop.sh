#!/usr/bin/env bash
# Stops the test servers that start.sh started for this state folder.
state=$1
if [ -f "$state/server.pid" ]; then
    kill "$(cat "$state/server.pid")" 2>/dev/null || true
    rm -f "$state/server.pid" "$state/servers.txt"
fi
exit 0
