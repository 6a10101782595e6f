#pragma once

#include <QSqlQueryModel>
#include <QString>

// The competitions of one server, "name" and "id" per row, read over a short
// connection of their own ("competitions_connection") when a server is chosen.
class CompetitionsListModel final : public QSqlQueryModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompetitionsListModel)

public:
    explicit CompetitionsListModel(QObject* parent = nullptr);

    // Replaces the rows with the server's competitions; on failure the list is
    // empty and error says why.
    bool load(const QString& host, int port, const QString& user, const QString& password, QString* error);

    // 0 outside the rows.
    int competitionId(int row) const;
};
