# tests of the store, data file and analysis
