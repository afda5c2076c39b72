# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Sourced by scripts/test and scripts/demo.
qv_install_deps() {
    local packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev libgtest-dev
        libgmock-dev libbenchmark-dev nlohmann-json3-dev qt6-base-dev qt6-multimedia-dev
        libgl-dev libx11-dev xvfb xauth x11-utils xdotool heaptrack imagemagick fonts-dejavu-core
        fonts-dejavu-extra locales-all libreoffice-calc "$@")
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}
