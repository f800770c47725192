// Reading vmd.ini: an ordinary file, and the largest one the program reads (1 MB of
// distinct keys), which took minutes while every key was compared with all before it.
#include <benchmark/benchmark.h>

#include <string>

#include "document/app_settings.h"

namespace {

std::string ManyKeys(size_t bytes) {
    std::string text = "[Folder]\n";
    for (int i = 0; text.size() < bytes; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

void BM_ParseOrdinarySettings(benchmark::State& state) {
    const std::string text =
        "[Folder]\nImage=/home/u/写真\n[PanWindow]\nFlag=1\nSize=300\n[DrawText]\nSize=12\n"
        "[Color]\nBase=0\nDistance=32768\n[LastFileName]\n1=/home/u/a.jpg\n2=\n3=\n4=\n5=\n";
    for (auto _ : state) benchmark::DoNotOptimize(vmd::ParseAppSettings(text, vmd::AppSettings{}));
}
BENCHMARK(BM_ParseOrdinarySettings);

void BM_ParseAMegabyteOfKeys(benchmark::State& state) {
    const std::string text = ManyKeys(size_t{1} << 20);
    for (auto _ : state) benchmark::DoNotOptimize(vmd::ParseAppSettings(text, vmd::AppSettings{}));
}
BENCHMARK(BM_ParseAMegabyteOfKeys)->Unit(benchmark::kMillisecond);

}  // namespace
