#pragma once
// The File menu's CSV, SD and DXF exports: asks for the file and hands the measurements
// to the writers of the output folder.
#include <QObject>
#include <functional>
#include <string>

namespace vmd {

class CommandTable;
class Document;
struct MeasureContext;
struct AppSettings;

class ExportController : public QObject {
    Q_OBJECT
public:
    ExportController(const Document& doc, AppSettings& settings, CommandTable& commands, QObject* parent);

private:
    void exportCsv();
    void exportSd();
    void exportDxf();
    void exportFile(std::string& folder, const QString& caption, const QString& extension, const QString& filter,
                    const std::function<std::string(const MeasureContext&)>& bytes);

    const Document& doc_;
    AppSettings& settings_;
    CommandTable& commands_;
};

}  // namespace vmd
