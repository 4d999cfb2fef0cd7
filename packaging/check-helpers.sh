# Sourced by the packaging checks. A check skips (exit 77) when a tool it
# needs is missing, and goes on after a failure so that one run shows all.
failures=0

need() {  # need TOOL DEBIAN_PACKAGE
  command -v "$1" >/dev/null && return
  echo "SKIPPED: $1 is missing (bash scripts/setup.sh installs Debian's $2)"
  exit 77
}

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

finish() {  # finish MESSAGE_WHEN_PASSED
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
