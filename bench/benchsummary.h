#ifndef BENCHSUMMARY_H
#define BENCHSUMMARY_H

// Console output as usual, plus the ns per sample of every run, kept for the
// summary a benchmark prints after its runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class PerSampleReporter : public benchmark::ConsoleReporter
{
public:
    explicit PerSampleReporter(double samples) : m_samples(samples) {}

    std::map<std::string, double> nsPerSample;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            nsPerSample[run.benchmark_name()] =
                run.real_accumulated_time * 1e9 / double(run.iterations) / m_samples;
        }
    }

private:
    double m_samples;
};

#endif // BENCHSUMMARY_H
