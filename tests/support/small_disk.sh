#!/usr/bin/env bash
# small_disk.sh mount|unmount <folder>: a 64 MiB tmpfs of its own on <folder>
# for the tests that fill a disk. Mounting needs root; where it fails the
# folder stays a plain folder without the ".small-disk" mark, and those tests
# skip. Either way this script succeeds.
set -u
action=${1:?usage: small_disk.sh mount|unmount <folder>}
folder=${2:?usage: small_disk.sh mount|unmount <folder>}
case "$action" in
    mount)
        mkdir -p "$folder"
        mountpoint -q "$folder" || mount -t tmpfs -o size=64m,mode=0755 nbtest "$folder" 2>/dev/null
        if mountpoint -q "$folder"; then
            touch "$folder/.small-disk"
            echo "small disk: $folder"
        else
            echo "small disk: cannot mount a tmpfs on $folder; the disk-full tests skip"
        fi
        ;;
    unmount)
        if mountpoint -q "$folder"; then umount "$folder"; fi
        ;;
esac
exit 0
