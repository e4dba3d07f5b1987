#!/usr/bin/env bash
# ./build.sh run   builds and starts the program
# ./build.sh test  builds and runs the tests
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}

./scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
# A header given Q_OBJECT in an existing build can leave a stale moc list: rebuild it once.
cmake --build build || { rm -rf build/*_autogen build/tests/*/*_autogen && cmake --build build; }

case "$what" in
  run) exec ./build/vivuzodu ;;
  test) cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
