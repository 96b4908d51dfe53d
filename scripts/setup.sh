#!/usr/bin/env bash
# Installs what the build needs from Debian's packages. Idempotent: quick when all is present.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config make
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libbox2d-dev libenet-dev libopenal-dev libcurl4-openssl-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    redis-server libhiredis-dev
    clang libclang-rt-dev
    fonts-dejavu-core xvfb xauth jq xdotool
    python3
    lighttpd lighttpd-mod-webdav
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
