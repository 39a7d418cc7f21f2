#include "window/move_list_model.h"

#include <map>
#include <string>

#include "moves/move_path.h"
#include "window/total_colours.h"

namespace staircase {

TMoveListModel::TMoveListModel(QObject* parent) : QAbstractTableModel(parent), rows_(StartRows) {}

void TMoveListModel::ShowStudy(const TStudy& study) {
    std::vector<TRow> rows;
    if (study.Training()) {
        // The moves by their text alone, in the order of their texts: no
        // totals and no colours, every row's tooltip its own path, so that
        // nothing of the full analysis shows. A text that two chains share
        // is shown as each one's path.
        const std::vector<TTrainingMove> moves = study.TrainingMoves();
        std::map<std::string, int> uses;
        for (const TTrainingMove& move : moves) ++uses[move.Text];
        for (const TTrainingMove& move : moves) {
            const QString path = QString::fromStdString(PathText(move.Path));
            rows.push_back({{uses[move.Text] > 1 ? path : QString::fromStdString(move.Text), QString()}, path, {}, true});
        }
        Replace(std::move(rows));
        return;
    }
    if (!study.RowsCurrent()) {
        // No moves of what the board shows: the rows stay, greyed.
        for (TRow& row : rows_) {
            row.Live = false;
            row.TotalBackground = QBrush();
        }
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
        return;
    }
    const Analysis& analysis = study.Rows();
    const bool totals = study.Table() != nullptr;
    for (const AnalysisRow& move : analysis.Rows) {
        // Two chains to one square read alike; the tooltip tells them apart.
        rows.push_back({{QString::fromStdString(MoveText(move.Move)), totals ? QString::number(move.Total) : QString()},
                        QString::fromStdString(PathText(move.Move)),
                        totals ? TotalBrush(move.Total - analysis.Distance) : QBrush(),
                        true});
    }
    Replace(std::move(rows));
}

void TMoveListModel::ShowLayerRow(int row, const QString& count, const QString& layer) {
    SetText(row, 1, layer);
    SetText(row, 0, count);
}

void TMoveListModel::Replace(std::vector<TRow> rows) {
    // Rows go or come at the end and every row is written anew, so that the
    // view keeps its column widths and place as a grid whose row count is
    // set does.
    const int before = rowCount();
    const int after = static_cast<int>(rows.size());
    if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        rows_.resize(static_cast<size_t>(after));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        rows_.resize(static_cast<size_t>(after));
        endInsertRows();
    }
    rows_ = std::move(rows);
    if (after > 0) emit dataChanged(index(0, 0), index(after - 1, 1));
}

void TMoveListModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<size_t>(row)].Texts[static_cast<size_t>(column)] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

int TMoveListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TMoveListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TMoveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TRow& row = rows_[static_cast<size_t>(index.row())];
    const std::optional<QString>& text = row.Texts[static_cast<size_t>(index.column())];
    // A cell never written shows nothing at all, as an empty grid's.
    if (!text) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return *text;
        case Qt::ToolTipRole:
            return row.ToolTip.isEmpty() ? QVariant() : QVariant(row.ToolTip);
        case Qt::BackgroundRole:
            return index.column() == 1 ? row.TotalBackground : QBrush();
        default:
            return {};
    }
}

Qt::ItemFlags TMoveListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const TRow& row = rows_[static_cast<size_t>(index.row())];
    if (row.Texts[static_cast<size_t>(index.column())] && !row.Live) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

}  // namespace staircase
