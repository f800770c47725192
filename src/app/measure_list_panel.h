#pragma once
// The dockable panel "計測一覧": every distance and area of the current plane, of all
// groups, in a sortable table. It follows the document through the window's repaint
// after each edit; a refresh updates the rows that changed and never rebuilds the widget.
// A click on a row chooses that item; Ctrl+C copies the selected rows under a header line
// as tab-separated text for a spreadsheet; Delete, or 削除 on a row's context menu, asks
// for the selected items to be deleted.
#include <QAbstractTableModel>
#include <QDockWidget>
#include <QTableView>
#include <functional>
#include <vector>

#include "document/measure_list.h"
#include "geometry/number_format.h"

class QMenu;
class QSortFilterProxyModel;

namespace vmd {

class MeasureListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    // What sorts before SortRole in a column whose kinds are apart (-1: nothing).
    static constexpr int SortKindRole = Qt::UserRole + 1;

    MeasureListModel(const RegionalFormats& formats, QObject* parent);

    // Takes the new rows: a row that differs is reported changed, rows beyond the old
    // count inserted, rows beyond the new count removed; nothing when nothing changed.
    void setRows(const std::vector<MeasureRow>& rows);
    const MeasureRow& rowAt(int row) const { return rows_[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    RegionalFormats formats_;
    std::vector<MeasureRow> rows_;
};

// The table: Ctrl+C asks for the selected rows to be copied, Delete for them to be deleted.
class MeasureTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
signals:
    void copyRequested();
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A distance or an area of the list, by its index in its list.
struct ListedRef {
    bool distance = true;
    int index = 0;
    friend bool operator==(const ListedRef&, const ListedRef&) = default;
};

class MeasureListPanel : public QDockWidget {
    Q_OBJECT
public:
    // rows: fills in the rows of the document as it is now.
    using RowSource = std::function<void(std::vector<MeasureRow>&)>;
    MeasureListPanel(const RegionalFormats& formats, RowSource rows, QWidget* parent);

    // The document may have changed: the rows follow once control returns to the event
    // loop, so the several notices of one edit cost one refresh. A hidden panel waits
    // until it is shown.
    void scheduleRefresh();
    // The rows brought up to date now (while shown).
    void refresh();

    MeasureListModel& model() { return *model_; }
    MeasureTable& table() { return *table_; }
    // The selected rows in the order shown under the header line, as tab-separated text;
    // also put on the clipboard when a row is selected.
    QString copySelection();
    // The items of the selected rows.
    std::vector<ListedRef> selectedItems() const;
    // The context menu of the rows, as a right click on a row shows it.
    QMenu* contextMenu() { return menu_; }
    // How often the rows were computed (tests and benchmarks).
    int refreshes() const { return refreshes_; }

signals:
    // A row was clicked: the distance or area with this index in its list.
    void itemChosen(bool distance, int index);
    // The panel's own close button was used.
    void closedByUser();
    // Delete was asked for the selected items (selectedItems()).
    void deleteRequested();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    RegionalFormats formats_;
    RowSource source_;
    MeasureListModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    MeasureTable* table_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<MeasureRow> scratch_;
    bool dirty_ = true;
    bool queued_ = false;
    int refreshes_ = 0;
};

}  // namespace vmd
