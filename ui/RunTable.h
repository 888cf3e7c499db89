#pragma once

#include "simulation/DescentSummary.h"

#include <QAbstractTableModel>
#include <cstddef>
#include <vector>

// The window's "Messreihe": a row for every run (simulation/RunTableRow.h),
// in the order the runs were started, kept while the program runs; "Löschen"
// leaves it alone, only its own "Leeren" empties it. As a table model it shows
// the rows as the command line's series prints them (DescentSummary's cells,
// the user's decimal separator); Qt::UserRole gives the number a cell sorts by.
class RunTable : public QAbstractTableModel {
    Q_OBJECT

public:
    // The program's one table, made on first use and kept until the
    // application object goes.
    static RunTable& Instance();

    const std::vector<DescentSummary>& Rows() const { return rows_; }
    // Puts `row` at `place`, or at the end if the table has fewer rows by now.
    void Insert(std::size_t place, const DescentSummary& row);
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    using QAbstractTableModel::QAbstractTableModel;
    std::vector<DescentSummary> rows_;
};
