#!/usr/bin/env bash
# Sets up, builds and starts KDR Ravendel. The program reads its fixed-name files
# (Options.ini, languages.lst, language files, car pictures) from the folder it
# is started in, which is the current folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRVD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build" --target ravendel manual
cd "$root/build"
exec ./ravendel
