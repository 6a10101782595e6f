/*
 * Edits a copy of the upload targets: a list with add and remove buttons, a form for the chosen
 * target, a problem label and OK/Cancel. List rows and m_targets share indices, so each add and
 * remove changes both. Choosing a row fills the form through showTarget with m_showing set, and
 * each edit flows back through takeFields into the target at the current row, refreshing its list
 * text. OK runs problem, which stops at the first invalid target, selects its row and keeps the
 * dialog open; the caller reads targets() after acceptance.
 */
#include "ui/targetsdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Creates a widget owned by parent and names it, so it can be found with findChild.
template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The window's own labels, translated as there.
QString windowText(const char* text)
{
    // Uses the window's translation context, so labels shared with the window get the same
    // translation there and here.
    return QCoreApplication::translate("MainWindow", text);
}
} // namespace

TargetsDialog::TargetsDialog(const QList<FtpSettings>& targets, QWidget* parent) : QDialog(parent), m_targets(targets)
{
    setObjectName(QStringLiteral("targetsDialog"));
    setWindowTitle(tr("Meer servers"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(tr("Elke server krijgt dezelfde bestanden als de server van het venster, elk op zijn "
                                "eigen tempo."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* listRow = new QHBoxLayout;
    m_list = named<QListWidget>(this, "lstTargets");
    listRow->addWidget(m_list);
    auto* buttons = new QVBoxLayout;
    auto* add = named<QPushButton>(this, "btnAddTarget");
    add->setText(tr("Toevoegen"));
    m_remove = named<QPushButton>(this, "btnRemoveTarget");
    m_remove->setText(tr("Verwijderen"));
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    listRow->addLayout(buttons);
    layout->addLayout(listRow);

    m_fields = new QWidget(this);
    auto* form = new QFormLayout(m_fields);
    form->setContentsMargins(0, 0, 0, 0);
    m_name = named<QLineEdit>(m_fields, "txtTargetName");
    m_name->setToolTip(tr("Letters, cijfers, \"-\" en \"_\"; de naam staat voor zijn regels in de console"));
    m_address = named<QLineEdit>(m_fields, "txtTargetAddress");
    m_address->setPlaceholderText(QStringLiteral("ftp://host:21  sftp://host/map"));
    m_remoteDir = named<QLineEdit>(m_fields, "txtTargetRemoteDir");
    m_user = named<QLineEdit>(m_fields, "txtTargetUser");
    m_password = named<QLineEdit>(m_fields, "txtTargetPassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_onlyXml = named<QCheckBox>(m_fields, "chkTargetOnlyXML");
    m_parallel = named<QSpinBox>(m_fields, "spnTargetParallel");
    // showTarget's setValue clamps a stored count outside 1..8 into this range on screen; the
    // target keeps its own value until a field is edited.
    m_parallel->setRange(1, 8);
    m_tls = named<QCheckBox>(m_fields, "chkTargetTls");
    m_caFile = named<QLineEdit>(m_fields, "txtTargetCaFile");
    m_keyFile = named<QLineEdit>(m_fields, "txtTargetKeyFile");
    m_keyFile->setToolTip(tr("SFTP: inloggen met deze sleutel in plaats van het wachtwoord"));
    m_keyPassphrase = named<QLineEdit>(m_fields, "txtTargetKeyPassphrase");
    m_keyPassphrase->setEchoMode(QLineEdit::Password);
    m_knownHosts = named<QLineEdit>(m_fields, "txtTargetKnownHosts");
    m_knownHosts->setToolTip(tr("SFTP: de bekende hostsleutels; leeg: het eigen bestand van het programma"));
    m_hostKey = named<QLineEdit>(m_fields, "txtTargetHostKey");
    m_hostKey->setToolTip(tr("SFTP: aanvaard de server met deze vingerafdruk (SHA256:...) en onthoud zijn sleutel"));
    form->addRow(tr("Naam:"), m_name);
    form->addRow(windowText("Adres:"), m_address);
    form->addRow(windowText("Netwerkmap:"), m_remoteDir);
    form->addRow(windowText("Gebruikersnaam:"), m_user);
    form->addRow(windowText("Wachtwoord:"), m_password);
    form->addRow(windowText("Alleen XML/JSON/fotofinish:"), m_onlyXml);
    form->addRow(windowText("Gelijktijdige uploads:"), m_parallel);
    form->addRow(windowText("Versleuteld (TLS):"), m_tls);
    form->addRow(windowText("CA-bestand:"), m_caFile);
    form->addRow(tr("Sleutelbestand:"), m_keyFile);
    form->addRow(tr("Wachtwoord van de sleutel:"), m_keyPassphrase);
    form->addRow(tr("Bekende hosts:"), m_knownHosts);
    form->addRow(tr("Hostsleutel:"), m_hostKey);
    layout->addWidget(m_fields);

    m_problem = named<QLabel>(this, "lblTargetProblem");
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("QLabel { color: #b3261e; }"));
    m_problem->hide();
    layout->addWidget(m_problem);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("targetsButtons"));
    layout->addWidget(box);

    // Rows are added in m_targets order, which makes the row index the target index.
    for (const FtpSettings& target : std::as_const(m_targets))
        m_list->addItem(itemText(target));

    connect(add, &QPushButton::clicked, this, &TargetsDialog::onAdd);
    connect(m_remove, &QPushButton::clicked, this, &TargetsDialog::onRemove);
    connect(m_list, &QListWidget::currentRowChanged, this, &TargetsDialog::onCurrentChanged);
    // Any field edit writes all fields back; m_showing keeps showTarget's own setText calls from
    // doing so.
    for (QLineEdit* field : {m_name, m_address, m_remoteDir, m_user, m_password, m_caFile, m_keyFile, m_keyPassphrase,
                             m_knownHosts, m_hostKey})
        connect(field, &QLineEdit::textChanged, this, &TargetsDialog::takeFields);
    connect(m_onlyXml, &QCheckBox::toggled, this, &TargetsDialog::takeFields);
    connect(m_tls, &QCheckBox::toggled, this, &TargetsDialog::takeFields);
    connect(m_parallel, &QSpinBox::valueChanged, this, &TargetsDialog::takeFields);
    connect(box, &QDialogButtonBox::accepted, this, &TargetsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TargetsDialog::reject);

    // With an empty list the row stays -1 and no signal fires, so showTarget is called directly to
    // disable the form; with targets it also runs through the signal, which only refills the same
    // values.
    m_list->setCurrentRow(m_targets.isEmpty() ? -1 : 0);
    showTarget(m_list->currentRow());
}

QString TargetsDialog::itemText(const FtpSettings& target) const
{
    if (target.name.isEmpty())
        return tr("(nieuw)");
    return target.address.isEmpty() ? target.name : QStringLiteral("%1 (%2)").arg(target.name, target.address);
}

void TargetsDialog::onAdd()
{
    // setCurrentRow emits currentRowChanged, which fills the form with the empty target and
    // enables it.
    m_targets.append(FtpSettings());
    m_list->addItem(itemText(m_targets.last()));
    m_list->setCurrentRow(int(m_targets.size()) - 1);
    m_name->setFocus();
}

void TargetsDialog::onRemove()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // The target and its row go together, keeping indices aligned; showTarget then shows whichever
    // row is current now, or disables the form when the list is empty.
    m_targets.removeAt(row);
    delete m_list->takeItem(row);
    showTarget(m_list->currentRow());
}

void TargetsDialog::onCurrentChanged(int row)
{
    showTarget(row);
}

void TargetsDialog::showTarget(int row)
{
    // A row outside m_targets, such as -1, shows an empty target with the form and the remove
    // button disabled.
    const bool chosen = row >= 0 && row < m_targets.size();
    m_fields->setEnabled(chosen);
    m_remove->setEnabled(chosen);
    const FtpSettings target = chosen ? m_targets.at(row) : FtpSettings();
    // Each setText, setChecked and setValue below fires a signal that calls takeFields; without
    // this flag the first field set would overwrite the target with the other fields' old values.
    m_showing = true;
    m_name->setText(target.name);
    m_address->setText(target.address);
    m_remoteDir->setText(target.remoteDir);
    m_user->setText(target.user);
    m_password->setText(target.password);
    m_onlyXml->setChecked(target.onlyXml);
    m_parallel->setValue(target.parallel);
    m_tls->setChecked(target.tls);
    m_caFile->setText(target.caFile);
    m_keyFile->setText(target.keyFile);
    m_keyPassphrase->setText(target.keyPassphrase);
    m_knownHosts->setText(target.knownHostsFile);
    m_hostKey->setText(target.hostKey);
    m_showing = false;
}

void TargetsDialog::takeFields()
{
    const int row = m_list->currentRow();
    // Edits arriving while no row is chosen are dropped.
    if (m_showing || row < 0 || row >= m_targets.size())
        return;
    FtpSettings& target = m_targets[row];
    // Name, address and file fields are trimmed; user, password and passphrase are taken as typed.
    target.name = m_name->text().trimmed();
    target.address = m_address->text().trimmed();
    target.remoteDir = m_remoteDir->text();
    target.user = m_user->text();
    target.password = m_password->text();
    target.onlyXml = m_onlyXml->isChecked();
    target.parallel = m_parallel->value();
    target.tls = m_tls->isChecked();
    target.caFile = m_caFile->text().trimmed();
    target.keyFile = m_keyFile->text().trimmed();
    target.keyPassphrase = m_keyPassphrase->text();
    target.knownHostsFile = m_knownHosts->text().trimmed();
    target.hostKey = m_hostKey->text().trimmed();
    // Keeps the list text in step with the name and address as they are typed.
    m_list->item(row)->setText(itemText(target));
}

QString TargetsDialog::problem(int* row) const
{
    // The names the config file's [target NAME] sections take.
    static const QRegularExpression nameForm(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // Checks go target by target: name form, then a case-insensitive match with an earlier name,
    // then the address. Example: targets "A" and "a" make the second fail with row 1.
    for (int index = 0; index < m_targets.size(); ++index) {
        *row = index;
        const FtpSettings& target = m_targets.at(index);
        // An empty name fails here, so the address message below never shows an empty name.
        if (!nameForm.match(target.name).hasMatch())
            return tr("Server %1: een naam bestaat uit letters, cijfers, \"-\" en \"_\"").arg(index + 1);
        for (int earlier = 0; earlier < index; ++earlier) {
            if (m_targets.at(earlier).name.compare(target.name, Qt::CaseInsensitive) == 0)
                return tr("De naam %1 is twee keer gegeven").arg(target.name);
        }
        if (target.address.isEmpty())
            return tr("Server %1: er is geen adres opgegeven").arg(target.name);
    }
    return {};
}

void TargetsDialog::accept()
{
    int row = -1;
    const QString found = problem(&row);
    // A later OK that finds nothing clears and hides the label again.
    m_problem->setText(found);
    m_problem->setVisible(!found.isEmpty());
    if (!found.isEmpty()) {
        // Selecting the faulty target shows its fields next to the message, and the dialog stays
        // open.
        m_list->setCurrentRow(row);
        return;
    }
    QDialog::accept();
}
