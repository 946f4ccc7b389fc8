#pragma once

namespace tavex::bench {

// Runs the benchmarks the command line selects, reported as the command line asks. The exit code of
// a benchmark program: 0 when every benchmark ran, 1 when any of them reported an error (it could
// not set up, or its work did not give the right result); those are named on stderr at the end.
int RunBenchmarks(int argc, char** argv);

}  // namespace tavex::bench
