#!/usr/bin/env bash
# Installs what building, packaging, running and testing PelmoraTools need (Debian or Ubuntu).
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake ninja-build g++ make pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev \
  qt6-qpa-plugins libqt6svg6 fonts-liberation fonts-dejavu-core \
  dpkg-dev file desktop-file-utils appstream man-db >/dev/null
