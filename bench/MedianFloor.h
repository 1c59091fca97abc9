#pragma once
// What every benchmark prints: the median of several timed runs of a path
// beside the median of its floor (the least work that could do the same job),
// measured alternately in the same process, and the ratio of the two. The
// machines these run on are shared and noisy, so only the ratio is judged;
// the calling thread's CPU time is given too, as it suffers less from other
// people's load than the wall time.
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

inline double threadCpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds one call of f takes.
template <class F>
double millis(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

struct Figure {
    double path = 0.0;     // median, ms
    double floor = 0.0;    // median, ms
    double pathCpu = -1.0; // median, ms of the calling thread's CPU; < 0 when not measured
    double floorCpu = -1.0;
    double ratio() const { return floor > 0.0 ? path / floor : 0.0; }
    double ratioCpu() const { return floorCpu > 0.0 ? pathCpu / floorCpu : 0.0; }
};

struct Sample {
    std::vector<double> wall, cpu;
    template <class F>
    void run(F&& f)
    {
        const double cpu0 = threadCpuMillis();
        wall.push_back(millis(f));
        cpu.push_back(threadCpuMillis() - cpu0);
    }
};

// Runs the path and its floor one after the other `runs` times; `prepare`
// (untimed) runs before each timed path run.
template <class Path, class Floor, class Prepare>
Figure alternate(int runs, Path&& path, Floor&& floorRun, Prepare&& prepare)
{
    Sample p, f;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        p.run(path);
        f.run(floorRun);
    }
    return {median(p.wall), median(f.wall), median(p.cpu), median(f.cpu)};
}

template <class Path, class Floor>
Figure alternate(int runs, Path&& path, Floor&& floorRun)
{
    return alternate(runs, path, floorRun, [](int) {});
}

// One line: path median, floor median, ratio, the target ratio; a second
// one with the CPU figures when they were measured.
inline void print(const char* name, const Figure& fig, int runs, double targetRatio, const char* floorName)
{
    std::printf("%-40s wall %10.3f ms | floor %10.3f ms (%s) | ratio %6.2fx | target <= %.1fx | median of %d\n", name,
                fig.path, fig.floor, floorName, fig.ratio(), targetRatio, runs);
    if (fig.floorCpu > 0.0)
        std::printf("%-40s cpu  %10.3f ms | floor %10.3f ms | ratio %6.2fx\n", "", fig.pathCpu, fig.floorCpu,
                    fig.ratioCpu());
    std::fflush(stdout);
}

} // namespace bench
