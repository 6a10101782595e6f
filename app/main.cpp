#include "ui/dialognotifier.h"
#include "ui/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Chronvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Feedsmith"));
    DialogNotifier notifier;
    UserNotifier::install(&notifier);

    int code = 0;
    {
        MainWindow window;
        window.applySavedLanguage();
        window.show();
        code = QApplication::exec();
    }
    UserNotifier::install(nullptr);
    return code;
}
