/*
 * Presents a map owned elsewhere as a flat list: row r is the r-th entry in ascending key order,
 * found with std::next, so each look-up walks the map. storeServer is how the map changes while
 * views are attached, since it reports each insertion or change.
 */
#include "discovery/serverslistmodel.h"

#include "discovery/serverrecord.h"

#include <QHostAddress>

#include <iterator>

ServersListModel::ServersListModel(QObject* parent) : QAbstractListModel(parent) {}

void ServersListModel::setServers(QMap<uint, QString>* servers)
{
    beginResetModel();
    m_servers = servers;
    endResetModel();
}

int ServersListModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    if (!m_servers || parent.isValid())
        return 0;
    return int(m_servers->size());
}

QVariant ServersListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !m_servers || index.row() < 0 || index.row() >= m_servers->size())
        return {};
    const auto entry = std::next(m_servers->cbegin(), index.row());
    const QString name = ServerRecord(entry.value()).name();
    return QStringLiteral("%1 - %2").arg(name, QHostAddress(entry.key()).toString());
}

Qt::ItemFlags ServersListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void ServersListModel::storeServer(uint address, const QString& record)
{
    if (!m_servers)
        return;
    const auto place = m_servers->lowerBound(address);
    // Example: with keys {10, 30}, address 20 gives lowerBound at 30, so the new entry is inserted
    // at row 1; address 30 would instead replace row 1.
    const int row = int(std::distance(m_servers->begin(), place));
    if (place != m_servers->end() && place.key() == address) {
        place.value() = record;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    m_servers->insert(address, record);
    endInsertRows();
}

uint ServersListModel::address(int row) const
{
    if (!m_servers || row < 0 || row >= m_servers->size())
        return 0;
    return std::next(m_servers->cbegin(), row).key();
}

QString ServersListModel::record(int row) const
{
    if (!m_servers || row < 0 || row >= m_servers->size())
        return {};
    return std::next(m_servers->cbegin(), row).value();
}
