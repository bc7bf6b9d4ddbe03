// Time to draw the whole art set with artgen on two threads (target: well
// under a minute on a two-core machine). Runs the built generator into a
// scratch folder so the game's own Resources are left alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string buildDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, size_t(n));
    std::string dir = exe.substr(0, exe.rfind('/'));  // <build>/bench
    return dir.substr(0, dir.rfind('/'));
}

void BM_GenerateAllArt(benchmark::State& state) {
    const std::string build = buildDir();
    const std::string out = build + "/bench/artgen_scratch";
    const std::string cmd = build + "/tools/artgen/artgen --out " + out + " --jobs " +
                            std::to_string(state.range(0)) + " > /dev/null";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("artgen failed");
            break;
        }
    }
    std::system(("rm -rf " + out).c_str());
}
BENCHMARK(BM_GenerateAllArt)->Arg(2)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
