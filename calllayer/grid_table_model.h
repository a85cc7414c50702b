#pragma once

// The table model through which Qt views show a grid control: every cell is read from the
// control when it is painted, so a sheet of 256 columns by 32767 rows needs no widget or item
// per cell. Texts are converted between Windows-1252 and Qt at this boundary.

#include <QAbstractTableModel>
#include <QFont>

#include <memory>

#include "calllayer/grid_control.h"
#include "records/export.h"

namespace tobrin {

class ORVAN_EXPORT GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(GridControl* grid, QObject* parent = nullptr);
    ~GridTableModel() override;

    GridControl* grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Refuses text that Windows-1252 cannot hold, locked cells and text the cell type refuses.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The cell font as Qt sees it.
    QFont cellFont() const { return font_; }

private:
    class Observer;
    friend class Observer;
    void cellsChanged(const CellBlock& block);

    GridControl* grid_;
    std::unique_ptr<Observer> observer_;
    QFont font_;
};

}  // namespace tobrin
