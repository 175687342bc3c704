#ifndef BENCHSUMMARY_H
#define BENCHSUMMARY_H

// Console output as usual, plus the ns per sample of every run, kept for the
// summary a benchmark prints after its runs: by the run's whole name, and,
// for a benchmark repeated, every repetition's under its name and arguments
// alone (say "BM_Name/4000"), so a summary can take their median and slowest.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class PerSampleReporter : public benchmark::ConsoleReporter
{
public:
    explicit PerSampleReporter(double samples) : m_samples(samples) {}

    std::map<std::string, double> nsPerSample;
    std::map<std::string, std::vector<double>> repeatedNsPerSample;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double ns = run.real_accumulated_time * 1e9 / double(run.iterations) / m_samples;
            nsPerSample[run.benchmark_name()] = ns;
            if (run.repetitions > 1) {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty())
                    name += "/" + run.run_name.args;
                repeatedNsPerSample[name].push_back(ns);
            }
        }
    }

private:
    double m_samples;
};

#endif // BENCHSUMMARY_H
