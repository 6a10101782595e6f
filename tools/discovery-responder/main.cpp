/*
 * Command-line entry point of the discovery responder. It parses the ports, record fields,
 * scrambling key, integrity kind and compression flag into a DiscoveryResponder::Answer, then
 * binds and runs the event loop until the process is stopped. Any invalid option or a failed bind
 * ends it with exit code 2 and a prefixed message on stderr. Nothing is sent before the
 * "listening" line is printed.
 */
#include "discoveryresponder.h"

#include "discovery/serverdiscovery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Prints the message to stderr and returns exit code 2, which main returns straight away, so a bad
// option stops the process before any socket is bound.
int fail(const QString& message)
{
    QTextStream(stderr) << "feedsmith-discovery-responder: " << message << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Answers discovery requests on 127.0.0.1 as a competition server would."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("UDP port to listen on."),
                                  QStringLiteral("port"), QString::number(ServerDiscovery::requestPort));
    const QCommandLineOption replyPort(QStringLiteral("reply-port"), QStringLiteral("UDP port answers go to."),
                                       QStringLiteral("port"), QString::number(ServerDiscovery::answerPort));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Server name."), QStringLiteral("text"),
                                  QStringLiteral("Demo server"));
    const QCommandLineOption user(QStringLiteral("db-user"), QStringLiteral("Database user."), QStringLiteral("text"),
                                  QStringLiteral("velodrix"));
    const QCommandLineOption password(QStringLiteral("db-password"), QStringLiteral("Database password."),
                                      QStringLiteral("text"), QStringLiteral("velodrix"));
    const QCommandLineOption dbPort(QStringLiteral("db-port"),
                                    QStringLiteral("Database port; left out of the record when empty."),
                                    QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption extra(QStringLiteral("extra"),
                                   QStringLiteral("The three uninterpreted fields, \";\"-separated."),
                                   QStringLiteral("text"), QStringLiteral(";0;0"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("The whole record text, in place of the field options."),
                                    QStringLiteral("text"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Scrambling key (32-bit)."),
                                 QStringLiteral("number"), QStringLiteral("20260403"));
    const QCommandLineOption integrity(QStringLiteral("integrity"), QStringLiteral("crc, sha1 or none."),
                                       QStringLiteral("kind"), QStringLiteral("crc"));
    const QCommandLineOption compress(QStringLiteral("compress"), QStringLiteral("Compress the record."));
    parser.addOptions({port, replyPort, name, user, password, dbPort, extra, record, key, integrity, compress});
    parser.process(app);

    bool ok = false;
    // toUInt sets ok false on text that isn't a number; 0 and values over 0xffff are refused too,
    // so "--port 70000" fails and the quint16 casts below never truncate.
    const uint listenPort = parser.value(port).toUInt(&ok);
    if (!ok || listenPort == 0 || listenPort > 0xffff)
        return fail(QStringLiteral("bad --port"));
    const uint answerPort = parser.value(replyPort).toUInt(&ok);
    if (!ok || answerPort == 0 || answerPort > 0xffff)
        return fail(QStringLiteral("bad --reply-port"));

    DiscoveryResponder::Answer answer;
    // Parsed as a signed decimal int; a value that doesn't fit sets ok false and ends the run.
    answer.key = parser.value(key).toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("bad --key"));
    // Only the three exact lowercase words are accepted; anything else, upper case included,
    // fails.
    const QString kind = parser.value(integrity);
    if (kind == QLatin1String("crc"))
        answer.integrity = ScrambleIntegrity::Crc16;
    else if (kind == QLatin1String("sha1"))
        answer.integrity = ScrambleIntegrity::Sha1;
    else if (kind == QLatin1String("none"))
        answer.integrity = ScrambleIntegrity::None;
    else
        return fail(QStringLiteral("bad --integrity"));
    answer.compress = parser.isSet(compress);
    // --record wins over every field option, which are then ignored.
    if (parser.isSet(record)) {
        answer.record = parser.value(record);
    } else {
        // Field order in the record: name, user, password, the split extra fields, then the
        // database port. For a name N, user U and password P the defaults give N;U;P;;0;0;5432,
        // since the extra default splits into an empty field and two zeros.
        QStringList fields{parser.value(name), parser.value(user), parser.value(password)};
        fields << parser.value(extra).split(QLatin1Char(';'));
        // An empty --db-port leaves the last field out rather than adding an empty one.
        if (!parser.value(dbPort).isEmpty())
            fields << parser.value(dbPort);
        answer.record = fields.join(QLatin1Char(';'));
    }

    DiscoveryResponder responder(answer, quint16(answerPort));
    if (!responder.listen(quint16(listenPort)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(listenPort));
    // Tests wait for this line before they send.
    QTextStream(stdout) << "listening on 127.0.0.1:" << listenPort << Qt::endl;
    // Runs until the process is stopped; answers are handled in onReadyRead.
    return app.exec();
}
