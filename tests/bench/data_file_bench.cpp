// Writing a full 12000-row data file through File_save, beside the same bytes written with one
// plain fwrite; and a 24-hour recording on the headless clock with the resident memory before
// and after. Not run by ctest: build Release and run bin/data_file_bench.
#include "link/port_check.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "state/state.h"
#include "tests/recording/long_run.h"
#include "tests/support/fake_system.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string tempFolder() {
    return testing_support::makeTempDir("qv538-bench");
}

// A full store of every kind of row, judgement on, DC x1 in mT.
struct FullStore : testing_support::FakeSystem {
    std::string folder = tempFolder();

    FullStore() {
        publishPort("COM7");
        if (UsbPortCheck() != 0) std::abort();
        state::window.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
        if (state::window.mWin <= 0) std::abort();
        frontend.log = nullptr;
        serial.log = nullptr;
        const int32_t kinds[] = {123, -456, 0, 500000, 1000123, -1000045, 2012340};
        auto& r = state::rec;
        for (r.data_count = 0; r.data_count < 12000; ++r.data_count)
            r.data_buf[r.data_count] = kinds[r.data_count % 7] + r.data_count % 100;
        state::link.mea_Unit = 0;
        SetCtrlVal(state::window.mWin, CHECK_JUDGE, 1);
        SetCtrlVal(state::window.mWin, NUM_MIN, -10.0);
        SetCtrlVal(state::window.mWin, NUM_MAX, 10.0);
    }
    ~FullStore() { std::filesystem::remove_all(folder); }
    std::string path() const { return folder + "/bench.csv"; }
};

FullStore& store() {
    static FullStore s;
    return s;
}

void WriteDataFile(benchmark::State& st) {
    FullStore& s = store();
    for (auto _ : st) {
        s.frontend.fileAnswers.push_back(s.path());
        File_save();
    }
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(s.path()));
    st.SetBytesProcessed(st.iterations() * bytes);
    st.counters["file bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteDataFile)->Unit(benchmark::kMillisecond);

// The same bytes in one fwrite; with argument 1 also made durable, as CVI_CloseFile does; with 2
// also written beside the old file and renamed over it with the folder made durable, as the data
// file is.
void PlainFwrite(benchmark::State& st) {
    FullStore& s = store();
    s.frontend.fileAnswers.push_back(s.path());
    File_save();
    std::ifstream in(s.path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    const std::string target = s.folder + "/plain.csv";
    const std::string beside = target + ".new";
    for (auto _ : st) {
        FILE* f = std::fopen((st.range(0) == 2 ? beside : target).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        if (st.range(0) >= 1) {
            std::fflush(f);
            fsync(fileno(f));
        }
        std::fclose(f);
        if (st.range(0) == 2) {
            std::rename(beside.c_str(), target.c_str());
            const int folder = open(s.folder.c_str(), O_RDONLY | O_DIRECTORY);
            fsync(folder);
            close(folder);
        }
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(PlainFwrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One run: 864000 ticks at a record cycle of 0.5 s, 15 files.
void Recording24Hours(benchmark::State& st) {
    for (auto _ : st) {
        const std::string folder = tempFolder();
        testing_support::FakeSystem system;
        const recording_test::LongRun run =
            recording_test::runLongRecording(system, folder, 24L * 3600 * 10);
        std::filesystem::remove_all(folder);
        if (!run.problem.empty()) st.SkipWithError(run.problem.c_str());
        st.counters["files"] = static_cast<double>(run.files.size());
        st.counters["rows"] = static_cast<double>(run.rows);
        st.counters["VmRSS kB at start"] = static_cast<double>(run.residentKbBefore);
        st.counters["VmRSS kB at end"] = static_cast<double>(run.residentKbAfter);
    }
}
BENCHMARK(Recording24Hours)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
