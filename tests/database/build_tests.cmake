# tests of the build
