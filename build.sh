#!/usr/bin/env bash
# Builds Zelqor and either opens the game or runs every test.
#   ./build.sh run    build and start the game
#   ./build.sh test   build and run all tests, then again under the sanitizers, on 64-bit
#                     ARM, on Windows and with libc++
# Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ libgtest-dev qt6-base-dev libgl-dev appstream
          clang libclang-rt-14-dev dpkg-dev file lintian nlohmann-json3-dev libcli11-dev)
# What only the test command needs: a desktop for the window's frames, and the other
# platforms, each with GoogleTest built from its source.
TEST_PACKAGES=(xvfb openbox x11-utils
               googletest g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine wine64
               clang-16 libc++-16-dev libc++abi-16-dev)

install_missing() {  # packages...
    local missing=()
    for p in "$@"; do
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

# The engine, the tools and their tests built for another platform or standard library, and
# run there: all but the literal search's slow tests (labels literal and reference). The
# window is left out, as Qt is not packaged for these targets.
platform_stage() {  # dir, cmake options...
    local dir=$1
    local start=$SECONDS
    configure_and_build "$dir" -DZELQOR_BUILD_UI=OFF -DZELQOR_GTEST_SOURCE=/usr/src/googletest \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" "${@:2}"
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" -LE "literal|reference" \
        ${ZELQOR_CTEST_OPTIONS:-}
    echo "$dir: built and tested in $((SECONDS - start)) s"
}

case "${1:-}" in
run)
    install_missing "${PACKAGES[@]}"
    configure_and_build build
    exec build/ui/zelqor
    ;;
test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    start=$SECONDS
    configure_and_build build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
    echo "build: built and tested in $((SECONDS - start)) s"
    # The Debian package, which lintian must pass without an error.
    start=$SECONDS
    (cd build && cpack -G DEB)
    lintian --fail-on error build/zelqor_*.deb
    echo "package: made and checked in $((SECONDS - start)) s"
    start=$SECONDS
    # The engine, the tools, a short soak and the fuzz targets (20 seconds each), built with
    # clang, under AddressSanitizer and UndefinedBehaviorSanitizer (line tables are all the
    # reports need, and build sooner).
    configure_and_build build-asan -DCMAKE_CXX_COMPILER=clang++ -DZELQOR_BUILD_UI=OFF \
        -DZELQOR_SANITIZE=address,undefined -DZELQOR_FUZZ=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
    # The whole-game comparison with the literal search ran above; sanitized it takes minutes.
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE literal
    echo "build-asan: built and tested in $((SECONDS - start)) s"
    # Under ThreadSanitizer, the tests that run threads side by side: the computer's worker
    # beside the interface thread (the turn controller's, the window's with its event loop,
    # and the stress test) and the search beside its helper thread (the helper's, and the fast
    # search's against the literal one). Qt is not built for it; tests/tsan.supp says what is
    # left out of Qt's own doings.
    start=$SECONDS
    configure build-tsan -DZELQOR_BUILD_UI=ON -DZELQOR_SANITIZE=thread
    cmake --build build-tsan -j"$(nproc)" --target thread_tests
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -L threads
    echo "build-tsan: built and tested in $((SECONDS - start)) s"
    # Linux on 64-bit ARM: Debian's cross compiler, the programs run by qemu-user.
    platform_stage build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
    # Windows on x86-64: mingw-w64, the programs run by wine, quietly, in a prefix of their own
    # that goes afterwards. Every compiler extension is replaced by its standard fallback, as
    # a compiler without them builds the engine.
    (
        WINEPREFIX=$(mktemp -d)
        export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        # The prefix's server lingers a moment after the last program.
        trap 'wineserver -w; rm -rf "$WINEPREFIX"' EXIT
        # Now and then wine's server, ending as a test starts, drops it ("recvmsg: Connection
        # reset by peer"): such a test is run once more. A test that hangs fails in five minutes.
        export ZELQOR_CTEST_OPTIONS="--repeat until-pass:2 --timeout 300"
        platform_stage build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
            -DZELQOR_STANDARD_ONLY=ON
    )
    # clang 16 with libc++ 16, the standard library of macOS.
    platform_stage build-libcxx -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
        -DCMAKE_CXX_FLAGS="-stdlib=libc++" -DCMAKE_EXE_LINKER_FLAGS="-stdlib=libc++"
    echo "every stage passed in $SECONDS s"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
