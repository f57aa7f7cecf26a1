#!/usr/bin/env bash
# Builds Zelqor and either opens the game or runs every test.
#   ./build.sh run    build and start the game
#   ./build.sh test   build and run all tests, then again under the sanitizers
# Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ libgtest-dev qt6-base-dev libgl-dev appstream
          clang libclang-rt-14-dev dpkg-dev file lintian
          xvfb openbox x11-utils)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() {  # dir, cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

configure_and_build() {  # dir, cmake options...
    configure "$@"
    cmake --build "$1" -j"$(nproc)"
}

case "${1:-}" in
run)
    install_missing
    configure_and_build build
    exec build/ui/zelqor
    ;;
test)
    install_missing
    configure_and_build build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The Debian package, which lintian must pass without an error.
    (cd build && cpack -G DEB)
    lintian --fail-on error build/zelqor_*.deb
    # The engine, the tools, a short soak and the fuzz targets (20 seconds each), built with
    # clang, under AddressSanitizer and UndefinedBehaviorSanitizer (line tables are all the
    # reports need, and build sooner).
    configure_and_build build-asan -DCMAKE_CXX_COMPILER=clang++ -DZELQOR_BUILD_UI=OFF \
        -DZELQOR_SANITIZE=address,undefined -DZELQOR_FUZZ=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
    # The whole-game comparison with the literal search ran above; sanitized it takes minutes.
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE literal
    # Under ThreadSanitizer, the tests that run the computer's worker beside the interface
    # thread: the turn controller's, the window's with its event loop, and the stress test.
    # Qt is not built for it; tests/tsan.supp says what is left out of Qt's own doings.
    configure build-tsan -DZELQOR_BUILD_UI=ON -DZELQOR_SANITIZE=thread
    cmake --build build-tsan -j"$(nproc)" --target thread_tests
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -L threads
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
