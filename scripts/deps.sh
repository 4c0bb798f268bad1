# Sourced by scripts/test and scripts/play: installs the Debian packages the build needs.
quill_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libdeflate-dev libfreetype-dev fonts-dejavu-core openjdk-17-jdk-headless
    libsdl2-dev libsdl2-mixer-dev libpixman-1-dev xvfb xauth)

quill_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${quill_packages[@]}"; do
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
