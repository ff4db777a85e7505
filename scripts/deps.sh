#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need, but only those
# that are missing, so a second run costs a dpkg query and nothing more.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git python3
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-tools-dev-tools qt6-webengine-dev
    libqt6svg6 libqt6opengl6-dev qt6-qpa-plugins libgl-dev
    qcoro-qt6-dev
    libsqlite3-dev libssl-dev libzip-dev libpng-dev libicu-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk fonts-dejavu-core fonts-urw-base35
    qt6-translations-l10n
    xvfb openbox xdotool x11-utils imagemagick openssl procps
    clang clang-tidy clang-format libclang-rt-14-dev lld tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
