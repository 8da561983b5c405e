// Time per sweep row: the design of a row alone, the text of a row alone,
// the text written to a console and a report, and the whole program on a
// sweep into /dev/null; beside them the plain loop that the program is held
// against: the same design calls and one fprintf of the row.
//
// Every figure is per row (the Time column). The sweep is option 1,
// Gregorian, DM 100, BETA 20, F 80, H 70, varying DSX from 10 by 2^-20, so
// that every row has a value of its own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "design/oddesign.h"
#include "records/records.h"
#include "dialogue/road.h"

extern char** environ;

namespace {

constexpr float START = 10;
constexpr float STEP = 0x1p-20f;
constexpr std::int32_t ROWS = 1000000;

// The design as the dialogue holds it before the sweep: option 1's five
// prescribed members, the angle in radians.
struct Sweep {
    ODDESIGN d;
    float TYPE = 1;
    Sweep() {
        const float DTR = float(std::numbers::pi / 180);
        d.DM = 100;
        d.BETA = float(20.0 * DTR);
        d.F = 80;
        d.H = 70;
        d.DSX = 12;
    }
    // Row I of the sweep, as the dialogue forms it.
    float row(std::int32_t I) {
        const float VALUE = float(double(I - 1) * STEP + START);
        d.DSX = VALUE;
        ODUGEO1(d, TYPE);
        return VALUE;
    }
    // The row's values: VALUE, then option 1's columns LT, HT, DFMR, DSRMR, DSY.
    std::array<float, 6> values(float VALUE) const { return {VALUE, d.LT, d.HT, d.DFMR, d.DSRMR, d.DSY}; }
};

const rec::Elem ROW = rec::rfld(7, 9, 3);

// ---------------------------------------------------------------------------

void DesignRow(benchmark::State& state) {
    Sweep s;
    std::int32_t I = 0;
    for (auto _ : state) {
        I = I % ROWS + 1;
        benchmark::DoNotOptimize(s.row(I));
        benchmark::DoNotOptimize(s.d.DSY);
    }
}
BENCHMARK(DesignRow);

// Rows of the sweep, designed once, for the benchmarks of the text alone.
std::vector<std::array<float, 6>> sampleRows() {
    Sweep s;
    std::vector<std::array<float, 6>> rows;
    for (std::int32_t I = 1; I <= ROWS; I += ROWS / 4096) rows.push_back(s.values(s.row(I)));
    return rows;
}

void RowText(benchmark::State& state) {
    const auto rows = sampleRows();
    rec::FieldRow text(ROW);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text(rows[k]).data());
        benchmark::ClobberMemory();
        if (++k == rows.size()) k = 0;
    }
}
BENCHMARK(RowText);

// The text, shown on a console and stored in a report, both /dev/null.
void RowWritten(benchmark::State& state) {
    const auto rows = sampleRows();
    const int null = ::open("/dev/null", O_RDWR);
    {
        rec::Report rep;
        rec::Console con(null, null, false, rep);
        rep.openFile("/dev/null");
        rec::FieldRow text(ROW);
        std::size_t k = 0;
        for (auto _ : state) {
            const std::string_view t = text(rows[k]);
            if (t[0] != ' ') con.plain(t); else con.record(t);
            rep.record(t);
            if (++k == rows.size()) k = 0;
        }
        rep.close();
        con.finish();
    }
    ::close(null);
}
BENCHMARK(RowWritten);

// The reference: the same design calls, and each row printed once by one
// fprintf into /dev/null.
void PlainPrintfLoop(benchmark::State& state) {
    Sweep s;
    std::FILE* out = std::fopen("/dev/null", "w");
    std::int32_t I = 0;
    for (auto _ : state) {
        I = I % ROWS + 1;
        const float VALUE = s.row(I);
        std::fprintf(out, "%9.3f%9.3f%9.3f%9.3f%9.3f%9.3f\n", VALUE, s.d.LT, s.d.HT, s.d.DFMR, s.d.DSRMR,
                     s.d.DSY);
    }
    std::fclose(out);
}
BENCHMARK(PlainPrintfLoop);

// ---------------------------------------------------------------------------
// The whole program: the built kolvane, its dialogue through a pipe, report
// and console into /dev/null. Time is the wall time of the whole run per row
// (the CPU column counts only this process, which waits). max_rss_kB is the
// program's peak resident memory: the 10-row run is there to set it beside
// the 1,000,000-row one; its time per row is mostly the start of a process.

std::string dialogue(std::int32_t rows) {
    const float STOP = float(double(rows - 1) * STEP + START);  // exact: a whole number of steps
    char range[96];
    std::snprintf(range, sizeof range, "%.9g,%.9g,%.9g", double(START), double(STOP), double(STEP));
    return std::string("/dev/null\n1\n1\n100\n20\n80\n70\n12\ny\n5\n") + range + "\n12\nn\n0\n";
}

// Runs the program on the dialogue; returns the exit status and fills the
// child's resource use.
int runProgram(const std::string& input, rusage& use) {
    int in[2];
    if (::pipe(in) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char exe[] = KOLVANE_EXE;
    char* argv[] = {exe, nullptr};
    pid_t pid = -1;
    const int err = posix_spawn(&pid, exe, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    if (err != 0) {
        ::close(in[1]);
        return -1;
    }
    // The whole dialogue fits the pipe; the program reads it as it goes.
    const bool sent = ::write(in[1], input.data(), input.size()) == ssize_t(input.size());
    ::close(in[1]);
    int status = 0;
    if (::wait4(pid, &status, 0, &use) != pid || !sent) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Program(benchmark::State& state) {
    const auto rows = std::int32_t(state.range(0));
    if (sweepRows(START, float(double(rows - 1) * STEP + START), STEP) != rows) {
        state.SkipWithError("the range does not give the intended number of rows");
        return;
    }
    const std::string input = dialogue(rows);
    long rss = 0;
    for (auto _ : state) {
        rusage use{};
        const auto t0 = std::chrono::steady_clock::now();
        const int status = runProgram(input, use);
        const auto t1 = std::chrono::steady_clock::now();
        if (status != 0) {
            state.SkipWithError("kolvane did not end normally");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / rows);
        rss = std::max(rss, use.ru_maxrss);
    }
    state.counters["rows"] = double(rows);
    state.counters["max_rss_kB"] = double(rss);
}
BENCHMARK(Program)->Arg(10)->Arg(ROWS)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
