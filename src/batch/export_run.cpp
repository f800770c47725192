#include "batch/export_run.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "batch/kept_measurements.h"
#include "batch/picture_key.h"
#include "document/atomic_file.h"
#include "output/csv_export.h"
#include "output/export_text.h"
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

int ExportOne(const ExportOptions& o, const Job& job, const std::string& tempFolder, std::ostream& err) {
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
    try {
        WriteFileAtomically(job.out, ExportBytes(doc, o));
    } catch (const std::exception& e) {
        err << "vmd-export: " << OneLine(e.what()) << "\n";
        return kExportUnwritable;
    }
    return kExportOk;
}

}  // namespace

// A PDF report (--pdf) joins here through WritePdfReport (output/pdf_report.h). Unlike
// the CSV and SD it needs the decoded picture, with the kept effect settings applied,
// and the colours of vmd.ini; ExportOne would load it after the checksum.
std::string ExportBytes(const Document& doc, const ExportOptions& options) {
    if (options.format == ExportFormat::Csv) return CsvExportBytes(doc.measure(), options.names);
    return SdExportBytes(doc.measure(), options.group);
}

int RunExport(const ExportOptions& options, const std::string& tempFolder, std::ostream& err) {
    std::vector<Job> jobs;
    try {
        jobs = JobsOf(options);
    } catch (const UsageError& e) {
        err << "vmd-export: " << OneLine(e.what()) << "\n";
        return kExportUsage;
    }
    int status = kExportOk;
    for (const Job& job : jobs) status = std::max(status, ExportOne(options, job, tempFolder, err));
    return status;
}

}  // namespace vmd
