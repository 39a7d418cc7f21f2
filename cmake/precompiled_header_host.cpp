// The one file of a target that only compiles a precompiled header for others
// to reuse (cmake/precompiled_headers.cmake).
int main() { return 0; }
