# Sourced by scripts/test.sh (and by hand before running a sanitized build's
# tests): the options of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer for the suite's tests.
_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$_here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
unset _here
