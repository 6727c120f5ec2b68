#!/usr/bin/env bash
# Installs with apt-get what building, testing and compiling the output need,
# where it is missing: cmake, g++, GoogleTest, zlib, TeX Live, pdftotext (the
# hostile-document tests read the PDFs' text with it), and clang with its
# fuzzer runtime for the fuzz run of the tests.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
command -v pdflatex >/dev/null || need+=(texlive-latex-base texlive-latex-recommended)
# The style files load Latin Modern where it is installed; the list of the
# commands they define is made with it.
kpsewhich lmodern.sty >/dev/null 2>&1 || need+=(lmodern)
# clang links the fuzzer runtime only with compiler-rt installed.
fuzzer_links() {
  local probe
  probe=$(mktemp)
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o "$probe" >/dev/null 2>&1
  local ok=$?
  rm -f "$probe"
  return $ok
}
if ! command -v clang++ >/dev/null; then
  need+=(clang libclang-rt-dev)
elif ! fuzzer_links; then
  need+=(libclang-rt-dev)
fi
command -v pdftotext >/dev/null || need+=(poppler-utils)
[ ${#need[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
