# Installing and building, shared by the commands that source this file. Everything it says goes
# to standard error: standard output belongs to the program that runs afterwards.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local packages missing as_root=()
    packages=$(grep -v -e '^#' -e '^$' "$root/packages.txt")

    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian. The build needs what these Debian packages hold:" $packages
        return
    fi

    missing=$(grep -vxFf <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' |
        sed -n 's/^installed //p') <<<"$packages") || return 0

    echo "Installing" $missing
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install --yes --no-install-recommends $missing
}

# prepare PRESET TARGET: brings TARGET up to date in build/PRESET, silently if it already is.
prepare() {
    local preset=$1 target=$2 folder=$root/build/$1
    install_packages
    [ -f "$folder/build.ninja" ] || cmake -S "$root" --preset "$preset"
    if [[ $(ninja -C "$folder" -n "$target") != *"no work to do"* ]]; then
        cmake --build "$folder" --target "$target"
    fi
} >&2
