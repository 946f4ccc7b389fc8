// The main of every benchmark program that needs nothing closed before its statics are torn down.
#include "main/run_benchmarks.h"

int main(int argc, char** argv) {
    return tavex::bench::RunBenchmarks(argc, argv);
}
