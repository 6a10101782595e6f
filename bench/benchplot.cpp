// Draws the benchmark's wall times as a PNG: one line per series over the
// sizes, on a logarithmic time axis.
//
//   feedsmith-benchplot INPUT.tsv OUTPUT.png
// INPUT lines: series <TAB> size (1, 2, 4 ...) <TAB> seconds
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTextStream>

#include <cmath>

int main(int argc, char* argv[])
{
    // Set before the application object exists, so text can be drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    // The map sorts series by name, which fixes their colours and legend order. Points sort by
    // size, so lines join them left to right. A repeated size keeps the last time read, and lines
    // without exactly three fields are skipped.
    QMap<QString, QMap<double, double>> series;
    while (!input.atEnd()) {
        const QStringList fields = QString::fromUtf8(input.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 3)
            series[fields[0]].insert(fields[1].toDouble(), fields[2].toDouble());
    }
    // maxX starts at 1, the leftmost size, and minY starts high so that the first time read
    // replaces it.
    double maxX = 1, minY = 1e9, maxY = 0;
    for (const auto& points : std::as_const(series))
        for (auto it = points.cbegin(); it != points.cend(); ++it) {
            maxX = std::max(maxX, it.key());
            minY = std::min(minY, it.value());
            maxY = std::max(maxY, it.value());
        }
    // Whole decades enclose the data, with times floored at 1 ms. For times from 0.04 s to 2.5 s,
    // low is -2 and high is 1, so the axis spans 0.01 s to 10 s.
    const double low = std::floor(std::log10(std::max(minY, 1e-3)));
    const double high = std::ceil(std::log10(std::max(maxY, 1e-3)));
    const QRectF plot(90, 40, 560, 360);
    QImage image(800, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto position = [&](double x, double y) {
        // Sizes map linearly, from 1 at the left edge to maxX at the right. Both max(…, 1.0)
        // guards avoid dividing by zero when every size is 1 or when low equals high.
        const double fy = (std::log10(std::max(y, 1e-3)) - low) / std::max(high - low, 1.0);
        return QPointF(plot.left() + (x - 1) / std::max(maxX - 1, 1.0) * plot.width(),
                       plot.bottom() - fy * plot.height());
    };
    painter.setPen(QColor(200, 200, 200));
    for (double decade = low; decade <= high; ++decade) {
        const double y = position(1, std::pow(10, decade)).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        // Labels carry as many decimals as the decade needs: decade -2 prints "0.01 s" and decade
        // 1 prints "10 s".
        painter.drawText(QRectF(0, y - 10, plot.left() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(std::pow(10, decade), 'f', decade < 0 ? int(-decade) : 0) +
                             QStringLiteral(" s"));
        painter.setPen(QColor(200, 200, 200));
    }
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    // Each distinct size gets one label under the axis, however many series share it.
    QList<double> sizes;
    for (const auto& points : std::as_const(series))
        for (auto it = points.cbegin(); it != points.cend(); ++it)
            if (!sizes.contains(it.key()))
                sizes << it.key();
    for (const double size : std::as_const(sizes)) {
        const QPointF at = position(size, std::pow(10, low));
        painter.drawText(QRectF(at.x() - 40, plot.bottom() + 6, 80, 20), Qt::AlignCenter,
                         QString::number(size) + QStringLiteral("x"));
    }
    painter.drawText(QRectF(plot.left(), 8, plot.width(), 24), Qt::AlignCenter,
                     QStringLiteral("Wall time of a generation pass over the championship's size (logarithmic)"));
    const QList<QColor> colours{QColor(200, 60, 40), QColor(40, 90, 200), QColor(230, 140, 20), QColor(30, 150, 80)};
    int index = 0;
    for (auto it = series.cbegin(); it != series.cend(); ++it, ++index) {
        // Colours repeat after four series.
        const QColor colour = colours.at(index % colours.size());
        painter.setPen(QPen(colour, 2.5));
        QPointF previous;
        bool first = true;
        for (auto point = it.value().cbegin(); point != it.value().cend(); ++point) {
            const QPointF at = position(point.key(), point.value());
            if (!first)
                painter.drawLine(previous, at);
            painter.drawEllipse(at, 3.5, 3.5);
            previous = at;
            first = false;
        }
        // Legend entries stack 22 px apart to the right of the plot, in the same order as the
        // series lines.
        const double y = plot.top() + 12 + index * 22;
        painter.drawLine(QPointF(plot.right() + 12, y), QPointF(plot.right() + 36, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.right() + 42, y - 10, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, it.key());
    }
    painter.end();
    // A failed save also exits with 1; a wrong argument count exits with 2.
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
