#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QString>

// The discovered servers as shown in the server combo box: one row per entry of
// the window's servers map, in ascending address order. Owns nothing.
class ServersListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ServersListModel(QObject* parent = nullptr);

    void setServers(QMap<uint, QString>* servers);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Stores a record under its address and tells attached views: a replaced
    // entry changes its row, a new one is inserted at its sorted row.
    void storeServer(uint address, const QString& record);

    // The address and record of a row; 0 and empty outside the map.
    uint address(int row) const;
    QString record(int row) const;

private:
    Q_DISABLE_COPY_MOVE(ServersListModel)

    QMap<uint, QString>* m_servers = nullptr;
};
