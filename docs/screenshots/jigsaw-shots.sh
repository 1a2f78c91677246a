#!/bin/sh
# Retakes the jigsaw screenshots: docs/screenshots/jigsaw-shots.sh [build dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build}/tenfold
for run in "720x1280 en" "1080x2340 en" "1280x800 en" "720x1280 zh"; do
    set -- $run
    suffix=$1; [ "$2" = zh ] && suffix=$1-zh
    data=$(mktemp -d)
    sed "s|OUT|$here/jigsaw-$suffix|" "$here/jigsaw-shots.jsonl" |
        "$bin" --headless --scene SelectLevel --size "$1" --lang "$2" --data-dir "$data" --script /dev/stdin |
        grep '"ok":false' && exit 1
    rm -rf "$data"
done
exit 0
