#pragma once
// The end of every benchmark program's main: the registered benchmarks run
// with the options of the command line (1 when one is unknown).

#include <benchmark/benchmark.h>

inline int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
