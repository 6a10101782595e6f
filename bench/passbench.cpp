// Runs one generation pass of a competition as the publisher does (all its
// documents, or the files of one event) and prints its wall time in ms.
//
//   feedsmith-passbench PORT COMPETITION FOLDER [EVENT]
#include "documents/generationdispatcher.h"
#include "session/databasesession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: feedsmith-passbench PORT COMPETITION FOLDER [EVENT]\n";
        return 2;
    }
    DatabaseSession connection;
    DatabaseSession* session = &connection;
    session->setUser(QStringLiteral("velodrix"));
    session->setPassword(QStringLiteral("velodrix"));
    session->setPort(args.at(1).toInt());
    session->setHost(QStringLiteral("127.0.0.1"));
    if (!session->isOpen())
        return 1;

    GenerationDispatcher dispatcher(session);
    dispatcher.setOutputFolder(args.at(3));
    dispatcher.setJsonEnabled(true);
    dispatcher.setXmlEnabled(true);
    dispatcher.setCompetitionId(args.at(2).toUInt());
    QElapsedTimer clock;
    clock.start();
    if (args.size() > 4)
        dispatcher.onEventsChanged({args.at(4).toUInt()});
    else
        dispatcher.createAll();
    QTextStream(stdout) << clock.elapsed() << Qt::endl;
    return 0;
}
