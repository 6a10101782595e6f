/*
 * Table tests for the static formatters CreateXML::formatTime and formatMeasurement, and for
 * translation of their status texts. Each case starts the output string as "stale", so a row
 * expecting an empty string shows the formatter clears the output rather than leaving it. Rows
 * pass the value, a precision factor and a rounding mode; by the row names 1 rounds up, 2 down, 3
 * to nearest and 0 cuts the fraction. Small negative values stand for status codes, and NaN,
 * infinite, out-of-range or zero-precision input gives an empty string.
 */
#include "documents/createxml.h"

#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// Stands in for a loaded translation file: translates the status texts of the "QObject" context.
class StatusTranslator final : public QTranslator
{
public:
    // QTranslator reports empty when no file is loaded; this one reports non-empty so it counts as
    // a loaded translation.
    bool isEmpty() const override { return false; }
    // A null string means no translation, so every text other than the two status texts keeps its
    // source form.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        if (qstrcmp(sourceText, "DNS") == 0)
            return QStringLiteral("n.g.");
        if (qstrcmp(sourceText, "no reaction time") == 0)
            return QStringLiteral("geen reactietijd");
        return QString();
    }
};
} // namespace

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void formatTime_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("text");
        // Worked values: 59.999 rounded up to hundredths is 60.00, which carries into "1:00.00";
        // 3725.5 s is 1 h 2 min 5.5 s; with factor 1 no fraction digits appear; 9e13 s is exactly
        // 25000000000 hours.
        QTest::newRow("hundredths up") << 10.234 << 100 << 1 << "10.24";
        QTest::newRow("exact hundredths") << 10.23 << 100 << 1 << "10.23";
        QTest::newRow("9.58") << 9.58 << 100 << 1 << "9.58";
        QTest::newRow("minutes") << 65.3 << 100 << 1 << "1:05.30";
        QTest::newRow("up into the next minute") << 59.999 << 100 << 1 << "1:00.00";
        QTest::newRow("hours, tenths") << 3725.5 << 10 << 1 << "1:02:05.5";
        QTest::newRow("thousandths") << 0.1234 << 1000 << 1 << "0.124";
        QTest::newRow("whole minutes") << 125.0 << 1 << 1 << "2:05";
        QTest::newRow("whole seconds") << 7.0 << 1 << 1 << "7";
        QTest::newRow("hours keep two-digit minutes") << 3605.0 << 1 << 1 << "1:00:05";
        QTest::newRow("down") << 10.239 << 100 << 2 << "10.23";
        QTest::newRow("nearest down") << 10.234 << 100 << 3 << "10.23";
        QTest::newRow("nearest up") << 10.235 << 100 << 3 << "10.24";
        QTest::newRow("no rounding cuts the fraction") << 10.239 << 100 << 0 << "10.23";
        QTest::newRow("-1 is a time") << -1.0 << 100 << 1 << "-1.00";
        QTest::newRow("zero") << 0.0 << 100 << 1 << "";
        QTest::newRow("DNF") << -2.0 << 100 << 1 << "DNF";
        QTest::newRow("DNS") << -3.0 << 100 << 1 << "DNS";
        QTest::newRow("DQ") << -4.0 << 100 << 1 << "DQ";
        QTest::newRow("RUP") << -5.0 << 100 << 1 << "RUP";
        QTest::newRow("no reaction time") << -6.0 << 100 << 1 << "no reaction time";
        QTest::newRow("below the codes") << -7.0 << 100 << 1 << "";
        QTest::newRow("no precision") << 10.234 << 0 << 1 << "";
        QTest::newRow("NaN") << std::nan("") << 100 << 1 << "";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100 << 1 << "";
        QTest::newRow("out of range") << 1e300 << 100 << 1 << "";
        QTest::newRow("out of range negative") << -1e300 << 100 << 1 << "";
        QTest::newRow("largest exact hours") << 9e13 << 1 << 1 << "25000000000:00:00";
    }

    void formatTime()
    {
        QFETCH(double, value);
        QFETCH(int, factor);
        QFETCH(int, rounding);
        QFETCH(QString, text);
        QString result = QStringLiteral("stale");
        CreateXML::formatTime(value, factor, rounding, result, true);
        QCOMPARE(result, text);
    }

    void formatMeasurement_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<bool>("allowDNF");
        QTest::addColumn<QString>("text");
        // Unlike times, -0.5 prints as a signed distance; -1 gives X, and -2 gives "-" unless
        // allowDNF turns it into DNF. The 2.05 and 0.07 rows check that rounding up does not add a
        // hundredth to values already exact.
        QTest::newRow("hundredths up") << 7.456 << 100 << 1 << false << "7.46";
        QTest::newRow("2.05 stays") << 2.05 << 100 << 1 << false << "2.05";
        QTest::newRow("0.07 stays") << 0.07 << 100 << 1 << false << "0.07";
        QTest::newRow("tenths") << 1.5 << 10 << 1 << false << "1.5";
        QTest::newRow("whole metres up") << 68.5 << 1 << 1 << false << "69";
        QTest::newRow("thousandths") << 12.345 << 1000 << 1 << false << "12.345";
        QTest::newRow("68.5 in hundredths") << 68.5 << 100 << 1 << false << "68.50";
        QTest::newRow("down") << 7.459 << 100 << 2 << false << "7.45";
        QTest::newRow("nearest") << 7.455 << 100 << 3 << false << "7.46";
        QTest::newRow("negative distance keeps its sign") << -0.5 << 10 << 1 << false << "-0.5";
        QTest::newRow("zero") << 0.0 << 100 << 1 << false << "";
        QTest::newRow("X") << -1.0 << 100 << 1 << false << "X";
        QTest::newRow("pass") << -2.0 << 100 << 1 << false << "-";
        QTest::newRow("DNF allowed") << -2.0 << 100 << 1 << true << "DNF";
        QTest::newRow("DNS") << -3.0 << 100 << 1 << false << "DNS";
        QTest::newRow("DIS") << -4.0 << 100 << 1 << false << "DIS";
        QTest::newRow("below the codes") << -5.0 << 100 << 1 << false << "";
        QTest::newRow("no precision") << 7.456 << 0 << 1 << false << "";
        QTest::newRow("NaN") << std::nan("") << 100 << 1 << false << "";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100 << 1 << false << "";
        QTest::newRow("out of range") << 1e300 << 100 << 1 << false << "";
        QTest::newRow("large but exact") << 1e12 << 100 << 1 << false << "1000000000000.00";
    }

    void formatMeasurement()
    {
        QFETCH(double, value);
        QFETCH(int, factor);
        QFETCH(int, rounding);
        QFETCH(bool, allowDNF);
        QFETCH(QString, text);
        QString result = QStringLiteral("stale");
        CreateXML::formatMeasurement(value, factor, rounding, result, allowDNF, true);
        QCOMPARE(result, text);
    }

    // The last argument selects translation: with it true DNS comes out translated, with it false
    // the source text stays. The translator is removed at the end so it does not reach later
    // cases.
    void statusTextsAreTranslated()
    {
        StatusTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QString result;
        CreateXML::formatMeasurement(-3, 100, 1, result, false, true);
        QCOMPARE(result, QStringLiteral("n.g."));
        CreateXML::formatTime(-3, 100, 1, result, true);
        QCOMPARE(result, QStringLiteral("n.g."));
        CreateXML::formatTime(-6, 100, 1, result, true);
        QCOMPARE(result, QStringLiteral("geen reactietijd"));
        CreateXML::formatTime(-3, 100, 1, result, false);
        QCOMPARE(result, QStringLiteral("DNS"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
