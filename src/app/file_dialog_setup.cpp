#include "app/file_dialog_setup.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <memory>

namespace vmd {

namespace {

// Qt's Japanese translation has no names for the type column (it says "Folder", and
// files get the system language's description of their kind), so the names are ours,
// as the desktop's own file windows write them.
const QString kFolderType = QStringLiteral("ファイル フォルダー");  // the longest of the names

class JapaneseFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("ドライブ");
        if (info.isDir()) return kFolderType;
        if (info.isFile()) {
            const QString suffix = info.suffix().toUpper();
            return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix + QStringLiteral(" ファイル");
        }
        return QStringLiteral("ショートカット");
    }
};

// The dialog's file model asks the names from its own thread until the model is gone;
// as the dialog's last child, the holder goes after it.
class FileTypesHolder : public QObject {
public:
    explicit FileTypesHolder(QObject* parent) : QObject(parent) {}
    JapaneseFileTypes types;
};

// The columns of the detail list, in the order the dialog's model has them.
enum Column { kName, kSize, kType, kDate };

// The file model writes sizes and dates in the system's language.
int WidestSize(const QFontMetrics& m) {
    const QLocale system = QLocale::system();
    int widest = 0;
    for (const qint64 bytes : {qint64(1023), (qint64(1) << 20) - 1, (qint64(1) << 30) - 1, (qint64(1) << 40) - 1})
        widest = std::max(widest, m.horizontalAdvance(system.formattedDataSize(bytes)));
    return widest;
}

int WidestDate(const QFontMetrics& m) {
    const QDateTime wide(QDate(2028, 12, 28), QTime(23, 58, 58));
    return m.horizontalAdvance(QLocale::system().toString(wide, QLocale::ShortFormat));
}

void WidenColumns(QTreeView& list) {
    QHeaderView* header = list.header();
    if (header->count() <= kDate) return;
    const QFontMetrics m(list.font());
    const QFontMetrics headerMetrics(header->font());
    // The item's text margins and a character of air; the header also holds the sort mark.
    const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) +
                        m.averageCharWidth();
    const int sortMark = list.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                         2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const std::pair<Column, int> widths[] = {
        {kSize, WidestSize(m)},
        {kType, m.horizontalAdvance(kFolderType)},
        {kDate, WidestDate(m)},
    };
    for (const auto& [column, width] : widths) {
        const QString title = list.model()->headerData(column, Qt::Horizontal).toString();
        const int needed = std::max(width + margins, headerMetrics.horizontalAdvance(title) + sortMark + margins);
        header->resizeSection(column, std::max(header->sectionSize(column), needed));
    }
}

}  // namespace

void PrepareFileDialog(QFileDialog& dialog) {
    auto* holder = new FileTypesHolder(&dialog);
    dialog.setIconProvider(&holder->types);
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) WidenColumns(*list);
    // Room for the widened columns beside the folder list without a sideways scroll.
    dialog.resize(dialog.size().expandedTo(QSize(800, 480)));
}

}  // namespace vmd
