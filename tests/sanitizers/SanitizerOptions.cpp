// The sanitiser settings of the build-asan programs, compiled in so that a
// test program, the daemon a test starts and a program run by hand all
// behave alike: any finding ends the program with a failure, leaks are
// looked for at exit, and the only leaks forgiven are those listed in
// lsan.supp (allocations Qt and the system libraries keep for the life of
// the process).

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:halt_on_error=1:"
           "external_symbolizer_path=" ZV_SYMBOLIZER;
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1:external_symbolizer_path=" ZV_SYMBOLIZER;
}

const char* __lsan_default_options()
{
    return "suppressions=" ZV_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

} // extern "C"
