// Speed of vmd-export over many pictures: per picture, its checksum (only the rows the
// sum needs are decoded), its kept measurements and the CSV. Compared with the
// checksum through the whole decoded picture, as opening it takes.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <sstream>

#include "batch/export_run.h"
#include "document/atomic_file.h"
#include "document/work_files.h"
#include "imaging/file_checksum.h"
#include "imaging/picture.h"
#include "large_document.h"

using namespace vmd;

namespace {

// The label in BM_BatchCsvPerPicture repeats this count as fixed text, and the file names pad the
// index to three digits, so a new value needs both looked at.
constexpr int kPictures = 100;

// A 12-megapixel camera picture: smooth shading with a little noise, 4:2:0, quality 90.
QByteArray CameraJpeg() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    uint32_t seed = 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed start seed gives the same pixels
            // on every run.
            seed = seed * 1103515245u + 12345u;
            // The top four bits give noise from 0 to 15. The first seed becomes 1103527590, so n
            // is 4 and the first pixel is (4, 4, 4).
            const int n = int(seed >> 28);
            // The shading reaches 249 at the far edges, so adding up to 15 can pass 255. The mask
            // then wraps it, for example 249 + 15 = 264 to 8.
            line[x] = qRgb((x / 16 + n) & 255, (y / 12 + n) & 255, ((x + y) / 28 + n) & 255);
        }
    }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A null buffer with size 0 lets TurboJPEG allocate the output itself, which is why it must go
    // back through tjFree.
    tjCompress2(tj, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(), TJPF_BGRX, &out,
                &size, TJSAMP_420, 90, 0);
    // QByteArray copies the data here, so the buffer can be freed before the return.
    QByteArray bytes(reinterpret_cast<const char*>(out), int(size));
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// kPictures names of one picture file (hard links), each with kept measurements.
struct Folder {
    // Deletes the folder with all links and exports when the Folder is destroyed, at program exit
    // for the shared one.
    QTemporaryDir dir;
    std::vector<std::string> pictures;
    std::string temp;

    Folder() {
        temp = dir.filePath(QStringLiteral("Temp")).toStdString();
        std::filesystem::create_directories(temp);
        const std::string first = dir.filePath(QStringLiteral("p000.jpg")).toStdString();
        WriteFileAtomically(first, CameraJpeg().toStdString());
        Document doc = LargeDocument(100, 20, 8);
        // Answers every question with yes and drops messages, so that saving runs unattended.
        class Quiet : public Prompter {
            bool AskYesNo(const std::string&) override { return true; }
            void Warn(const std::string&) override {}
            void Inform(const std::string&) override {}
            std::optional<std::string> InputText(const std::string&, const std::string&, const std::string&) override {
                return std::nullopt;
            }
        } quiet;
        SaveTemp(doc, temp, 1, quiet);
        // One sum serves every name, since the hard links share the same bytes.
        const int32_t sum = *PictureFileCheckSum(QString::fromStdString(first));
        for (int i = 0; i < kPictures; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%03d.jpg", i);
            const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
            // Index 0 is the file already written. Linking it to itself would throw because the
            // name exists.
            if (i > 0) std::filesystem::create_hard_link(first, path);
            pictures.push_back(path);
            doc.ImageFileName = path;
            doc.ImageCheckSum = sum;
            doc.Changed = 1;
            SaveSet(doc, temp, quiet);
        }
        std::filesystem::create_directories(dir.filePath(QStringLiteral("out")).toStdString());
    }
};

// Built on the first call and shared by the three benchmarks. Each calls it before its timed loop,
// so the setup stays out of the results.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The counter divides the time of an iteration by kPictures: 500 ms for a run shows as 5 ms per
// picture.
void BM_BatchCsvPerPicture(benchmark::State& state) {
    Folder& f = TheFolder();
    ExportOptions o;
    o.format = ExportFormat::Csv;
    o.outDir = f.dir.filePath(QStringLiteral("out")).toStdString();
    o.pictures = f.pictures;
    for (auto _ : state) {
        std::ostringstream err;
        if (RunExport(o, f.temp, err) != kExportOk) state.SkipWithError(err.str().c_str());
    }
    // The time shown per picture.
    state.counters["per_picture"] =
        benchmark::Counter(kPictures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("100 pictures of 4000 x 3000, 100 distances and 20 areas each");
}
// Three fixed iterations replace the library's own choice of count, as each one exports the whole
// folder.
BENCHMARK(BM_BatchCsvPerPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckSumFromTheSummedRows(benchmark::State& state) {
    const QString path = QString::fromStdString(TheFolder().pictures.front());
    for (auto _ : state) benchmark::DoNotOptimize(PictureFileCheckSum(path));
}
BENCHMARK(BM_CheckSumFromTheSummedRows)->Unit(benchmark::kMillisecond);

void BM_CheckSumFromTheWholePicture(benchmark::State& state) {
    const QString path = QString::fromStdString(TheFolder().pictures.front());
    // The load stays inside the loop, so file reading and the full decode count in each iteration.
    for (auto _ : state) benchmark::DoNotOptimize(ImageCheckSum(LoadPicture(path)));
}
BENCHMARK(BM_CheckSumFromTheWholePicture)->Unit(benchmark::kMillisecond);

}  // namespace
