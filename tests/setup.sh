#!/usr/bin/env bash
# Installs with apt-get what building, testing and compiling the output need,
# where it is missing: cmake, g++, GoogleTest, zlib, TeX Live, and pdftotext
# (the hostile-document tests read the PDFs' text with it).
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
command -v pdflatex >/dev/null || need+=(texlive-latex-base texlive-latex-recommended)
command -v pdftotext >/dev/null || need+=(poppler-utils)
[ ${#need[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
