/*
 * Keeps a sortable table of measured distances and areas in step with a document that it reads
 * through a callback. Rows pass from the callback into a scratch vector, then into the model,
 * which reports only the differences, and through a sorting proxy to the view. Change notices set
 * a dirty flag, and a queued timer or the next show event answers it with a refresh. Indexes
 * coming from the view belong to the proxy and must be mapped back to the model before a row is
 * read.
 */
#include "app/measure_list_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <algorithm>

namespace vmd {

MeasureListModel::MeasureListModel(const RegionalFormats& formats, QObject* parent)
    : QAbstractTableModel(parent), formats_(formats) {}

// Updates in place because a model reset would clear the view's selection. Rows are compared by
// position: an item inserted at the top makes the rows below it differ and adds one row at the
// end, and a selection stays with its model row, not with the item.
void MeasureListModel::setRows(const std::vector<MeasureRow>& rows) {
    const int oldCount = int(rows_.size()), newCount = int(rows.size());
    const int common = std::min(oldCount, newCount);
    // Runs of changed rows are reported together.
    int first = -1;
    // The extra pass at i == common reads no row; it closes a run that reaches the last shared
    // row. With 5 old rows, 3 new ones and rows 1 and 2 changed, the run opens at 1 and is
    // reported as 1 to 2 when i is 3.
    for (int i = 0; i <= common; ++i) {
        const bool changed = i < common && !(rows_[size_t(i)] == rows[size_t(i)]);
        if (changed) {
            rows_[size_t(i)] = rows[size_t(i)];
            if (first < 0) first = i;
        } else if (first >= 0) {
            emit dataChanged(index(first, 0), index(i - 1, columnCount() - 1));
            first = -1;
        }
    }
    // Qt wants the inclusive range announced before the vector changes: growing from 3 to 5 rows
    // announces 3 to 4.
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        rows_.insert(rows_.end(), rows.begin() + oldCount, rows.end());
        endInsertRows();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        rows_.resize(size_t(newCount));
        endRemoveRows();
    }
}

// A table has no child rows, so a valid parent gets 0.
int MeasureListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int MeasureListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(MeasureColumns().size());
}

QVariant MeasureListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const MeasureColumn& column = MeasureColumns()[size_t(index.column())];
    const MeasureRow& row = rows_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(column.text(row, formats_, false));
        case SortRole:
            // A number makes the proxy compare by value: 9 comes before 10, while as text "10"
            // would come first.
            if (column.numeric) return column.number(row);
            return QString::fromStdString(column.text(row, formats_, true));
        // With -1 on both sides the kinds tie, and the proxy goes straight to comparing values.
        case SortKindRole: return column.kindFirst ? SortKindOf(row) : -1;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.numeric ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant MeasureListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromUtf8(MeasureColumns()[size_t(section)].header);
}

void MeasureTable::keyPressEvent(QKeyEvent* e) {
    // Taken before the base class, whose own copy handling would put just the current cell on the
    // clipboard.
    if (e->matches(QKeySequence::Copy)) {
        emit copyRequested();
        e->accept();
        return;
    }
    // A platform may bind the standard Delete key to combinations with a modifier as well; those
    // go on to the base class.
    if (e->matches(QKeySequence::Delete) && e->modifiers() == Qt::NoModifier) {
        emit deleteRequested();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

namespace {

// Distances and areas apart where a column holds lengths for the one and areas for the
// other: distances first whichever way the column is sorted, each kind by its value.
class MeasureSorter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Take kinds 0 and 1. Ascending, 0 < 1 puts kind 0 first. Descending, Qt asks lessThan with
    // the kind 1 row on the left, and 1 > 0 answers true, so kind 0 still comes first.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const int kindLeft = left.data(MeasureListModel::SortKindRole).toInt();
        const int kindRight = right.data(MeasureListModel::SortKindRole).toInt();
        // A descending sort asks lessThan(right, left): the kinds keep their order.
        if (kindLeft != kindRight) return sortOrder() == Qt::AscendingOrder ? kindLeft < kindRight : kindLeft > kindRight;
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

}  // namespace

// The document is not read here: dirty_ starts true, so the first show event fetches the rows.
// Model, proxy, table and menu are children of the panel and go with it.
MeasureListPanel::MeasureListPanel(const RegionalFormats& formats, RowSource rows, QWidget* parent)
    : QDockWidget(QStringLiteral("計測一覧"), parent), formats_(formats), source_(std::move(rows)) {
    setObjectName(QStringLiteral("MeasureList"));
    model_ = new MeasureListModel(formats_, this);
    sorted_ = new MeasureSorter(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(MeasureListModel::SortRole);
    table_ = new MeasureTable(this);
    table_->setObjectName(QStringLiteral("MeasureListTable"));
    table_->setModel(sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // the document's order until sorted
    // Enabling sorting sorts at once by the header's current indicator, so the indicator must
    // already be at -1 here.
    table_->setSortingEnabled(true);
    setWidget(table_);
    connect(table_, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        const QModelIndex source = sorted_->mapToSource(at);
        if (!source.isValid()) return;
        const MeasureRow& row = model_->rowAt(source.row());
        emit itemChosen(row.isDistance(), row.index);
    });
    connect(table_, &MeasureTable::copyRequested, this, [this] { copySelection(); });
    // The signal carries no items. A receiver reads selectedItems(), which this check has found
    // not to be empty.
    connect(table_, &MeasureTable::deleteRequested, this, [this] {
        if (!selectedItems().empty()) emit deleteRequested();
    });

    // A right click selects the row under it first, as a left click does.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("MeasureListMenu"));
    QAction* remove = menu_->addAction(QStringLiteral("削除(&D)"));
    remove->setObjectName(QStringLiteral("deleteListed"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutVisibleInContextMenu(true);
    QAction* copy = menu_->addAction(QStringLiteral("コピー(&C)"));
    copy->setObjectName(QStringLiteral("copyListed"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    // Only what the menu shows: the keys reach the table itself.
    remove->setShortcutContext(Qt::WidgetShortcut);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] {
        if (!selectedItems().empty()) emit deleteRequested();
    });
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // The position is in viewport coordinates, as indexAt expects; below the last row there is
        // no index and no menu opens.
        if (!table_->indexAt(at).isValid()) return;
        menu_->popup(table_->viewport()->mapToGlobal(at));
    });
}

void MeasureListPanel::scheduleRefresh() {
    dirty_ = true;
    // The dirty flag is already set, so a hidden panel catches up in showEvent. Three calls during
    // one edit queue one timer, as the second and third find queued_ set.
    if (queued_ || !isVisible()) return;
    queued_ = true;
    // Having the panel as context object drops the call if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        // A direct refresh() or a show event may have brought the rows up to date since the timer
        // was queued.
        if (dirty_) refresh();
    });
}

void MeasureListPanel::refresh() {
    // Cleared before the source runs, so a change notice arriving during the refresh is not lost.
    dirty_ = false;
    ++refreshes_;
    // scratch_ still holds the rows of the last refresh, so the source has to replace them, not
    // append. Keeping it as a member lets its storage be reused.
    source_(scratch_);
    model_->setRows(scratch_);
}

QString MeasureListPanel::copySelection() {
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    // The selection model promises no order, so the rows are sorted by their place in the view,
    // which is the order the user sees.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<const MeasureRow*> rows;
    rows.reserve(size_t(selected.size()));
    // The pointers lead into the model's own rows and hold only until the next setRows, so they
    // are used up within this call.
    for (const QModelIndex& at : selected) rows.push_back(&model_->rowAt(sorted_->mapToSource(at).row()));
    const QString text = QString::fromStdString(MeasureTableAsTabText(rows, formats_));
    // With nothing selected the clipboard keeps what it had, though the text is still returned.
    if (!rows.empty()) QApplication::clipboard()->setText(text);
    return text;
}

std::vector<ListedRef> MeasureListPanel::selectedItems() const {
    std::vector<ListedRef> items;
    for (const QModelIndex& at : table_->selectionModel()->selectedRows()) {
        const QModelIndex source = sorted_->mapToSource(at);
        if (!source.isValid()) continue;
        const MeasureRow& row = model_->rowAt(source.row());
        // The index is the item's place in its own list, not its table row, so it needs the
        // distance flag to be unambiguous. Items come in the selection model's order.
        items.push_back({row.isDistance(), row.index});
    }
    return items;
}

void MeasureListPanel::closeEvent(QCloseEvent* e) {
    QDockWidget::closeEvent(e);
    // Qt hides the widget after this handler returns, so receivers still find the panel visible.
    // Hiding it with hide() sends no close event and so no signal.
    emit closedByUser();
}

void MeasureListPanel::showEvent(QShowEvent* e) {
    QDockWidget::showEvent(e);
    // Catches up on notices that came while hidden. A timer still queued then finds dirty_ cleared
    // and does nothing.
    if (dirty_) refresh();
}

}  // namespace vmd
