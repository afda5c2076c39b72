# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Sourced by scripts/test and scripts/demo.

# One clang for the fuzzer, its runtime and the formatter: another clang-format version formats
# differently. The scripts call these binaries by their versioned names.
qv_clang_version=14
QV_CLANGXX=clang++-$qv_clang_version
QV_CLANG_FORMAT=clang-format-$qv_clang_version

qv_install_deps() {
    local packages=(cmake ninja-build g++ "clang-$qv_clang_version" "clang-format-$qv_clang_version"
        "libclang-rt-$qv_clang_version-dev" libgtest-dev libgmock-dev libbenchmark-dev
        nlohmann-json3-dev qt6-base-dev qt6-multimedia-dev libgl-dev libx11-dev libxtst-dev xvfb
        xauth x11-utils xdotool heaptrack imagemagick fonts-dejavu-core fonts-dejavu-extra
        locales-all libreoffice-calc desktop-file-utils libglib2.0-bin "$@")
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
