// A tiny library for the loader tests: one exported entry point.

extern "C" __attribute__((visibility("default"))) int vtx_dl_test_add(int a, int b) { return a + b; }
