#include "dialogs/laser_meter_list.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "output/pd25_reader.h"

namespace vmd {

LaserMeterList::LaserMeterList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("laserMeterList"));
    setWindowTitle(QStringLiteral("PD25ﾃﾞｰﾀ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    listWidget_ = new QListWidget(this);
    listWidget_->setObjectName(QStringLiteral("listWidget"));
    listWidget_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Fixed pitch, so that the columns of the formatted entries line up.
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    listWidget_->setFont(font);
    const QFontMetrics metrics(font);
    const int entryWidth = metrics.horizontalAdvance(QString::fromStdString(FormatPD25Entry("")));
    listWidget_->setMinimumSize(entryWidth + 40, metrics.lineSpacing() * 14);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    abort_ = new QPushButton(QStringLiteral("中止"), this);
    abort_->setObjectName(QStringLiteral("abortButton"));
    connect(ok_, &QPushButton::clicked, this, &LaserMeterList::okClicked);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(abort_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listWidget_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LaserMeterList::setEntries(const std::vector<std::string>& entries) {
    listWidget_->clear();
    for (const std::string& entry : entries) listWidget_->addItem(QString::fromStdString(entry));
}

void LaserMeterList::clearEntries() { listWidget_->clear(); }

int LaserMeterList::count() const { return listWidget_->count(); }

std::optional<std::string> LaserMeterList::selectedEntry() const {
    const QList<QListWidgetItem*> selected = listWidget_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return selected.front()->text().toStdString();
}

void LaserMeterList::okClicked() {
    if (selectedEntry()) accept();
}

void ImportPD25File(LaserMeterList& list, const std::string& path, Prompter& prompter) {
    ErrorFrame frame("ImportPD25File");
    list.clearEntries();
    PD25Data data;
    try {
        data = ReadPD25File(path);
    } catch (const FileError& e) {
        prompter.Warn(e.what());
        return;
    }
    list.setEntries(data.entries);
    if (data.truncated)
        prompter.Warn("'" + path + "' は大きすぎるため、先頭の " + std::to_string(data.entries.size()) +
                      " 行だけを読み込みました.");
}

std::optional<std::string> SelectPD25Length(LaserMeterList& list, QPoint topLeft) {
    ErrorFrame frame("SelectPD25Length");
    if (list.count() == 0) return std::nullopt;
    list.move(topLeft);
    if (list.exec() != QDialog::Accepted) return std::nullopt;
    const std::optional<std::string> entry = list.selectedEntry();
    if (!entry) return std::nullopt;
    return PD25EntryText(*entry);
}

}  // namespace vmd
