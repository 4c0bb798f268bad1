# Sourced by scripts/play, scripts/test and scripts/record-playthroughs: installs the Debian
# packages a command needs. Playing needs only what the game builds and links with; testing
# adds the test, benchmark and host tool chains.
quill_play_packages=(cmake ninja-build g++ pkg-config libpng-dev libdeflate-dev libfreetype-dev
    fonts-dejavu-core libsdl2-dev libsdl2-mixer-dev rapidjson-dev libpugixml-dev)
quill_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless
    libpixman-1-dev xvfb xauth clang libclang-rt-dev)

# quill_ensure_packages play|test: the packages of that command (test includes play).
quill_ensure_packages() {
    local wanted=("${quill_play_packages[@]}")
    [ "${1:-test}" = test ] && wanted+=("${quill_test_packages[@]}")
    local missing=()
    local pkg
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
}

# quill_build_runner: builds the runner quietly, printing the build's output only when it fails.
quill_build_runner() {
    local log=build/default/runner-build.log
    [ -x build/default/desktop/quillmoor ] || echo "Building the game (the first time takes a few minutes)..." >&2
    mkdir -p build/default
    if ! { cmake --preset default && cmake --build --preset default --target quillmoor; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "The build failed; its output is above and in $log" >&2
        exit 1
    fi
}
