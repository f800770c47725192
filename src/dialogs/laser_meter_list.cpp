/*
 * A modal list offers the formatted lines of a meter file and hands back the length of the chosen
 * one as text. ImportPD25File fills the list, and SelectPD25Length later places it, runs it and
 * reads the result. OK goes through okClicked, which converts the entry before it closes the
 * dialog, so an accepted showing has a converted text in chosenText_. That text is cleared at each
 * showing, while the entries stay until the next import or clear.
 */
#include "dialogs/laser_meter_list.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/button_row.h"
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
    // The hint steers the font substitution towards another monospaced face where the named one is
    // not installed.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    listWidget_->setFont(font);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    abort_ = new QPushButton(QStringLiteral("中止"), this);
    abort_->setObjectName(QStringLiteral("abortButton"));
    connect(ok_, &QPushButton::clicked, this, &LaserMeterList::okClicked);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* buttons = ButtonRow({ok_, abort_});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listWidget_);
    layout->addLayout(buttons);
    // The dialog follows the size its layout asks for, so the minimum size set in fitToEntries
    // decides how large the window is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitToEntries();
}

// Wide enough for the longest entry beside the scroll bar, so that all six fields show;
// as wide as the screen at most, where the list scrolls sideways.
void LaserMeterList::fitToEntries() {
    const QFontMetrics metrics(listWidget_->font());
    // A formatted empty line gives the least width, so an empty list does not collapse.
    int widest = metrics.horizontalAdvance(QString::fromStdString(FormatPD25Entry("")));
    for (int i = 0; i < listWidget_->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(listWidget_->item(i)->text()));
    const QStyle* style = listWidget_->style();
    // Qt's common style insets item text by the focus margin plus one pixel on either side: a
    // margin of 2 makes 2 * (2 + 1) = 6 pixels.
    const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listWidget_) + 1);
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listWidget_->verticalScrollBar());
    int width = widest + itemMargins + scrollBar + 2 * listWidget_->frameWidth() + metrics.averageCharWidth();
    // Nine tenths of the available width is the cap, for example 1728 of 1920 pixels. With no
    // screen at all the width stays uncapped.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    listWidget_->setMinimumSize(width, metrics.lineSpacing() * 14);
}

void LaserMeterList::setEntries(const std::vector<std::string>& entries) {
    listWidget_->clear();
    for (const std::string& entry : entries) listWidget_->addItem(QString::fromStdString(entry));
    fitToEntries();
}

void LaserMeterList::clearEntries() {
    listWidget_->clear();
    fitToEntries();
}

int LaserMeterList::count() const { return listWidget_->count(); }

std::optional<std::string> LaserMeterList::selectedEntry() const {
    // Single selection means at most one item here. The text returned is the formatted line, which
    // is also what PD25EntryText is given.
    const QList<QListWidgetItem*> selected = listWidget_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return selected.front()->text().toStdString();
}

void LaserMeterList::showEvent(QShowEvent* e) {
    // Without this, the choice of an earlier showing would still be there after this one is
    // cancelled.
    chosenText_.clear();
    QDialog::showEvent(e);
}

void LaserMeterList::okClicked() {
    const std::optional<std::string> entry = selectedEntry();
    if (!entry) return;
    try {
        // The conversion comes before accept(): when it throws, chosenText_ keeps its old value
        // and the dialog stays open.
        chosenText_ = PD25EntryText(*entry);
    } catch (const ConversionError& e) {
        // The user picks another entry or 中止; the box keeps its value.
        if (prompter_) prompter_->Warn(e.what());
        listWidget_->setFocus();
        return;
    }
    accept();
}

void ImportPD25File(LaserMeterList& list, const std::string& path, Prompter& prompter) {
    ErrorFrame frame("ImportPD25File");
    // Emptied before the read, so a file that fails leaves no entries of the previous picture to
    // choose from.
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

std::optional<std::string> SelectPD25Length(LaserMeterList& list, QPoint topLeft, Prompter& prompter) {
    ErrorFrame frame("SelectPD25Length");
    if (list.count() == 0) return std::nullopt;
    // The size is needed for the placing below, before the list is shown.
    list.adjustSize();
    QPoint pos = topLeft;
    if (const QScreen* screen = QGuiApplication::screenAt(topLeft)) {
        const QRect area = screen->availableGeometry();
        const QSize size = list.frameGeometry().size();
        // QRect::right() is the last pixel inside, hence the + 1. On an area of 0 to 1919 a list
        // 400 wide asked for at x = 1800 moves to 1520. The outer max wins when the list is larger
        // than the area, which keeps its left and top edges visible. A corner that lies on no
        // screen is used as given.
        pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - size.width())));
        pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - size.height())));
    }
    list.move(pos);
    // The list outlives this call, so it holds the prompter only while exec() runs and drops the
    // pointer before returning.
    list.setPrompter(&prompter);
    const int result = list.exec();
    list.setPrompter(nullptr);
    if (result != QDialog::Accepted) return std::nullopt;
    return list.chosenText();
}

}  // namespace vmd
