// The fuzz build's address sanitizer defaults (ASAN_OPTIONS still overrides them). A freed block
// waits in a quarantine before it is handed out again, so a use after free lands on poisoned
// memory. At the default 256 MB the readers' many small JSON and TOML trees keep taking fresh
// pages from the system, and the page faults and fills took a third of the slow targets' time, far
// more on a loaded machine; 16 MB still holds many inputs' frees, and one input frees far less.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
