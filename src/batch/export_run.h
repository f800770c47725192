#pragma once
// vmd-export without its process: reads the kept measurements, writes the files with
// the same writers as the menu commands, reports each failure in one line.
#include <ostream>
#include <string>

#include "batch/export_options.h"
#include "document/document.h"
#include "output/pdf_report_settings.h"

namespace vmd {

// Exit statuses of vmd-export.
inline constexpr int kExportOk = 0;
inline constexpr int kExportUsage = 1;
inline constexpr int kExportUnreadable = 2;  // a picture or its measurements
inline constexpr int kExportUnwritable = 3;  // an output file

// The CSV, SD, JSON or DXF file's bytes for the document's current plane: the menu
// commands' writers. GeometryError when the measurements give no DXF drawing.
std::string ExportBytes(const Document& doc, const ExportOptions& options);

// Runs the export; `tempFolder` holds the program's kept copies; `pdf` holds the colours,
// text size and number formats a PDF report is drawn with. Messages go to `err`, one
// line each, starting with "vmd-export: ". Every picture is tried even when an earlier
// one failed; the result is the highest status met. An output that is the same file as
// one of the pictures is a usage error before anything is written; a missing --out-dir
// is made with its parents. Each write first removes the stale temporaries an earlier,
// killed run left for its file.
int RunExport(const ExportOptions& options, const std::string& tempFolder, std::ostream& err,
              const PdfReportSettings& pdf = {});

}  // namespace vmd
