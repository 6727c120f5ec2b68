#!/usr/bin/env bash
# Lists the manual pages installed on this machine, every section and
# language, one path a line, sorted bytewise (so a sample of it is the same
# on every run). The directories come from manpath.
set -euo pipefail
dirs=$(manpath 2>/dev/null || echo /usr/share/man)
IFS=: read -ra roots <<<"$dirs"
for d in "${roots[@]}"; do
  if [ -d "$d" ]; then find "$d" -type f -regex '.*/man[^/]*/[^/]+' -print; fi
done | LC_ALL=C sort -u
