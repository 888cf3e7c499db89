/*
 * Keeps the summaries of the runs in one vector and presents them as a Qt table model. Insert and
 * Clear change the vector between the model's begin and end calls, which is how attached views and
 * proxies learn of it. Cell texts and sort keys are worked out from the row on each request.
 */
#include "ui/RunTable.h"

#include "ui/DecimalSeparator.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

RunTable& RunTable::Instance() {
    // The QPointer turns null when the application object deletes the table, so a call under a new
    // application object makes a fresh table.
    static QPointer<RunTable> table;
    if (!table) {
        table = new RunTable(QCoreApplication::instance());
    }
    return *table;
}

void RunTable::Insert(std::size_t place, const DescentSummary& row) {
    // With 3 rows left after a Clear, place 5 becomes 3, the end.
    const std::size_t at = std::min(place, rows_.size());
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), row);
    endInsertRows();
}

void RunTable::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// A valid parent is a cell, and the cells of a flat table have no children.
int RunTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RunTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(SummaryColumns.size());
}

QVariant RunTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const DescentSummary& row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(SummaryCells(row, DecimalSeparator())[column]);
    case Qt::UserRole:
        return SummarySortKey(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter | (SummaryColumnIsNumber(column) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant RunTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        // The run's number: it stays with its row when the table is sorted.
        return section + 1;
    }
    const std::string_view name = SummaryColumns[static_cast<std::size_t>(section)];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
