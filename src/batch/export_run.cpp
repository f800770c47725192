#include "batch/export_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>

#include "batch/kept_measurements.h"
#include "batch/picture_key.h"
#include "document/atomic_file.h"
#include "document/lens_file.h"
#include "document/write_failure_reason.h"
#include "imaging/effect.h"
#include "imaging/picture_camera.h"
#include "imaging/picture.h"
#include "imaging/rectify.h"
#include "geometry/errors.h"
#include "output/csv_export.h"
#include "output/dxf_export.h"
#include "output/export_text.h"
#include "output/json_export.h"
#include "output/pdf_report.h"
#include "output/sd_export.h"

namespace vmd {

namespace {

// Messages are one line each, also when an error text holds several.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct Job {
    std::string picture;  // empty: the working set of --work-folder
    std::string out;
};

std::vector<Job> JobsOf(const ExportOptions& o) {
    if (!o.workFolder.empty()) return {Job{"", o.out}};
    if (o.outDir.empty()) return {Job{o.pictures.front(), o.out}};
    std::vector<Job> jobs;
    std::set<std::string> names;
    for (const std::string& picture : o.pictures) {
        // The name the save dialog proposes.
        const std::string name = ExportFileName(picture, ExportExtension(o.format));
        if (!names.insert(name).second)
            throw UsageError("出力ファイル名 " + name + " が重複します (画像 " + picture + ")");
        jobs.push_back(Job{picture, (std::filesystem::path(o.outDir) / name).string()});
    }
    return jobs;
}

// An output that is one of the pictures, under its own name, another one or through a
// link, would replace the photo by the export. Compared as files, not as names.
void RefuseWritingOverAPicture(const std::vector<Job>& jobs, const std::vector<std::string>& pictures) {
    for (const Job& job : jobs) {
        struct stat out;
        if (::stat(job.out.c_str(), &out) != 0) continue;
        for (const std::string& picture : pictures) {
            struct stat in;
            if (::stat(picture.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
                throw UsageError("出力ファイル " + job.out + " は画像ファイル " + picture + " と同じファイルです");
        }
    }
}

// The output folder is made with its parents, as mkdir -p does. "" or the message.
std::string MakeOutputFolder(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::create_directories(folder, ec) || std::filesystem::is_directory(folder)) return "";
    const std::string reason = std::filesystem::exists(folder) ? "同じ名前のファイルがあります"
                                                               : WriteFailureReason(ec ? ec.value() : ENOTDIR);
    return "フォルダ「" + folder + "」を作れませんでした (" + reason + ")";
}

// The report of the menu command: the picture as the window shows it, that is decoded and
// with the kept effect settings applied, under the overlays of the chosen group.
int WritePdf(Document& doc, const ExportOptions& o, const Job& job, const PdfReportSettings& pdf, std::ostream& err) {
    QString reason;
    const Picture loaded = LoadPicture(QString::fromStdString(job.picture), &reason);
    if (loaded.isNull()) {
        err << "vmd-export: " << OneLine(reason.remove(QLatin1Char('\n')).toStdString()) << "\n";
        return kExportUnreadable;
    }
    if (o.groupGiven) doc.CurrentGroup = o.group;
    try {
        const QImage rgb = Effect(loaded, doc.EffectSettings).image().convertToFormat(QImage::Format_RGB888);
        if (rgb.isNull()) throw std::runtime_error("画像を変換するメモリが足りません: " + job.picture);
        const RgbView view{rgb.constBits(), rgb.width(), rgb.height(), static_cast<size_t>(rgb.bytesPerLine())};
        WritePdfReport(doc, view, pdf, job.out, nullptr);
    } catch (const std::exception& e) {
        err << "vmd-export: " << OneLine(e.what()) << "\n";
        return kExportUnwritable;
    }
    return kExportOk;
}

// The rectified picture of the menu command with its defaults: the picture as the window
// shows it, re-projected at the given scale or the picture's own at the reference
// rectangle, over the measured extent with its margin.
int WriteRectified(const Document& doc, const ExportOptions& o, const Job& job, std::ostream& err) {
    // Through the lens when one is applied, as the window does it.
    const MeasureContext m = doc.measure();
    const auto map = PictureFromPlane(m);
    if (!map) {
        err << "vmd-export: " << job.picture << ": 基準矩形が設定されていないため、正面画像を作れません。\n";
        return kExportUnreadable;
    }
    std::string tooLarge;
    const auto frame = FrameOf(DefaultRectifiedRect(m), o.mmPerPixel > 0 ? o.mmPerPixel : NativeMmPerPixel(m), &tooLarge);
    if (!frame) {
        err << "vmd-export: " << job.picture << ": " << OneLine(tooLarge) << "\n";
        return kExportUnreadable;
    }
    QString reason;
    const Picture loaded = LoadPicture(QString::fromStdString(job.picture), &reason);
    if (loaded.isNull()) {
        err << "vmd-export: " << OneLine(reason.remove(QLatin1Char('\n')).toStdString()) << "\n";
        return kExportUnreadable;
    }
    try {
        QImage out = RectifyPicture(Effect(loaded, doc.EffectSettings).image(), *map, *frame, m.lens);
        if (o.overlays) DrawRectifiedOverlay(out, *frame, m, RectifyOverlay{});
        if (!SaveRectified(out, *frame, QString::fromStdString(job.out), &reason)) {
            err << "vmd-export: " << OneLine(reason.toStdString()) << "\n";
            return kExportUnwritable;
        }
    } catch (const std::bad_alloc&) {
        err << "vmd-export: " << job.picture << ": 正面画像を作るメモリが足りません\n";
        return kExportUnwritable;
    }
    return kExportOk;
}

// The lens rule of the options for one picture: the kept choice, the given profile fitted
// to the picture, or none. False, with the message written, when the profile does not fit.
bool ApplyLensRule(Document& doc, const ExportOptions& o, const std::optional<LensProfile>& given, const Job& job,
                   std::ostream& err) {
    if (o.noLens) doc.Lens = LensUse{};
    if (!given) return true;
    const std::optional<LensProfile> fitted = FitProfileToPicture(*given, QString::fromStdString(job.picture));
    if (!fitted) {
        err << "vmd-export: " << job.picture << ": レンズ補正データ " << o.lensFile << " は画像の大きさ ("
            << given->Width << "×" << given->Height << " 用) に合いません\n";
        return false;
    }
    doc.Lens = LensUse{LensUse::Applied, *fitted};
    return true;
}

int ExportOne(const ExportOptions& o, const Job& job, const std::string& tempFolder, const PdfReportSettings& pdf,
              const std::optional<LensProfile>& lens, std::ostream& err) {
    // What an earlier run killed between writing and renaming left behind.
    RemoveStaleTemporariesOf(job.out, std::time(nullptr));
    Document doc;
    const std::string& source = job.picture.empty() ? o.workFolder : job.picture;
    try {
        if (job.picture.empty()) {
            doc = ReadWorkingSet(o.workFolder, o.setting);
        } else {
            std::string reason;
            const std::optional<int32_t> checkSum = PictureCheckSum(job.picture, &reason);
            if (!checkSum) {
                err << "vmd-export: " << OneLine(reason) << "\n";
                return kExportUnreadable;
            }
            doc = ReadKeptMeasurements(tempFolder, job.picture, *checkSum, o.setting);
        }
    } catch (const std::exception& e) {
        err << "vmd-export: " << source << ": " << OneLine(e.what()) << "\n";
        return kExportUnreadable;
    }
    if (!ApplyLensRule(doc, o, lens, job, err)) return kExportUnreadable;
    if (o.format == ExportFormat::Pdf) return WritePdf(doc, o, job, pdf, err);
    if (o.format == ExportFormat::Rectified) return WriteRectified(doc, o, job, err);
    // The JSON file names the picture it belongs to; the kept copies do not carry it.
    if (!job.picture.empty()) doc.ImageFileName = job.picture;
    std::string bytes;
    try {
        bytes = ExportBytes(doc, o);
    } catch (const GeometryError& e) {
        // Measurements that give no drawing (no reference rectangle for the DXF): nothing
        // is written, and the picture's data is what failed, not the output.
        err << "vmd-export: " << source << ": " << OneLine(e.what()) << "\n";
        return kExportUnreadable;
    }
    try {
        WriteFileAtomically(job.out, bytes);
    } catch (const std::exception& e) {
        err << "vmd-export: " << OneLine(e.what()) << "\n";
        return kExportUnwritable;
    }
    return kExportOk;
}

}  // namespace

std::string ExportBytes(const Document& doc, const ExportOptions& options) {
    if (options.format == ExportFormat::Csv) return CsvExportBytes(doc.measure(), options.names);
    if (options.format == ExportFormat::Json) return JsonExportBytes(doc, options.pointSigma);
    if (options.format == ExportFormat::Dxf)
        return DxfExportBytes(doc.measure(), options.groupGiven ? std::optional<int32_t>(options.group) : std::nullopt);
    return SdExportBytes(doc.measure(), options.group);
}

int RunExport(const ExportOptions& options, const std::string& tempFolder, std::ostream& err,
              const PdfReportSettings& pdf) {
    std::vector<Job> jobs;
    try {
        jobs = JobsOf(options);
        RefuseWritingOverAPicture(jobs, options.pictures);
    } catch (const UsageError& e) {
        err << "vmd-export: " << OneLine(e.what()) << "\n";
        return kExportUsage;
    }
    if (!options.outDir.empty()) {
        if (const std::string failure = MakeOutputFolder(options.outDir); !failure.empty()) {
            err << "vmd-export: " << OneLine(failure) << "\n";
            return kExportUnwritable;
        }
    }
    std::optional<LensProfile> lens;
    if (!options.lensFile.empty()) {
        std::string why;
        try {
            const std::optional<std::string> text = ReadWholeFile(options.lensFile, kMaxLensFileBytes);
            if (!text) why = "ファイルがありません";
            else lens = DecodeLensProfile(*text, &why);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!lens) {
            err << "vmd-export: レンズ補正データ " << options.lensFile << " を読めません (" << OneLine(why) << ")\n";
            return kExportUnreadable;
        }
    }
    int status = kExportOk;
    for (const Job& job : jobs) status = std::max(status, ExportOne(options, job, tempFolder, pdf, lens, err));
    return status;
}

}  // namespace vmd
