#!/usr/bin/env bash
# Installs what building, running and testing PelmoraTools needs (Debian or Ubuntu).
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake ninja-build g++ make pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev \
  qt6-qpa-plugins fonts-liberation fonts-dejavu-core >/dev/null
