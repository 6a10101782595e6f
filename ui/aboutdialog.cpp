/*
 * Builds the About dialog's widgets in code. A logo spans three rows beside the title, the version
 * line and the notice, with a close button in a row of its own below. retranslateUi sets the
 * translated fixed labels, both at construction and on every language change. fill sets the title,
 * version and notice, and a language change repeats it only if it has already run.
 */
#include "ui/aboutdialog.h"

#include "ui/uiresources.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString colourStyle = QStringLiteral("QLabel { color: #005C9D; }");

QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    initUiResources();
    setObjectName(QStringLiteral("AboutDialog"));
    resize(499, 234);

    m_lblTitle = namedLabel(this, "lblTitle");
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblFeedsmith = namedLabel(this, "lblFeedsmith");
    m_lblFeedsmithVersion = namedLabel(this, "lblFeedsmithVersion");
    m_lblFeedsmithVersion->setAlignment(Qt::AlignCenter);
    m_lblNotice = namedLabel(this, "lblNotice");
    m_lblNotice->setWordWrap(true);
    m_lblCVLogo = namedLabel(this, "lblCVLogo");
    m_lblCVLogo->setPixmap(QPixmap(QStringLiteral(":/images/chronvale")));
    m_btnClose = new QPushButton(QIcon(QStringLiteral(":/icons/cancel")), QString(), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lblCVLogo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_lblTitle, 0, 1, 1, 2);
    grid->addWidget(m_lblFeedsmith, 1, 1);
    grid->addWidget(m_lblFeedsmithVersion, 1, 2);
    grid->addWidget(m_lblNotice, 2, 1, 1, 2);
    // Row 3 takes the spare height, which keeps the button row at the bottom when the dialog
    // grows.
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    // The button row spans all three columns. Its leading stretch pushes the close button to the
    // right.
    grid->addLayout(buttons, 4, 0, 1, 3);

    connect(m_btnClose, &QPushButton::clicked, this, &AboutDialog::onClose);
    retranslateUi();
}

void AboutDialog::fill()
{
    // The title bar's help button has no function here.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_lblTitle->setText(QStringLiteral("Feedsmith"));
    m_lblFeedsmithVersion->setText(QStringLiteral("%1").arg(FEEDSMITH_VERSION));
    // The notice goes through tr, so it has to be set again when the language changes. This is why
    // changeEvent calls fill.
    m_lblNotice->setText(tr("Feedsmith is een programma van Chronvale."));
    m_lblTitle->setStyleSheet(colourStyle);
    m_lblNotice->setStyleSheet(colourStyle);
}

void AboutDialog::onClose()
{
    close();
}

void AboutDialog::changeEvent(QEvent* event)
{
    // The base class handles the event first. Only a language change is acted on here.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The title stays empty until fill has run, so a dialog that was never filled is not
        // filled by a language change.
        if (!m_lblTitle->text().isEmpty())
            fill();
    }
}

void AboutDialog::retranslateUi()
{
    setWindowTitle(tr("About Feedsmith"));
    m_lblFeedsmith->setText(tr("Feedsmith versie:"));
    m_btnClose->setText(tr("Sluiten"));
}
