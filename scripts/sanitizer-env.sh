# Sourced by scripts/test.sh (and by hand before running a sanitized build's
# tests): the options of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer for the suite's tests.
_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# GCC's runtime keeps a list of each thread's dynamic TLS blocks beside glibc's;
# after the many loads and unloads of message and conversion modules one test
# process makes, an entry of it names no block any more, and the leak check at
# exit faults on it ("Tracer caught signal 11") instead of reporting. The tests
# go without that list: the leak check then does not look into the
# thread-local data of loaded modules.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$_here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
unset _here
