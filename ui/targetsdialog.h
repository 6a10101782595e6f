#pragma once

#include "transfer/ftpsettings.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The upload targets besides the window's own FTP fields: a list to add to and
// remove from, and the fields of the chosen one. OK takes the list only when
// every target has a usable name and an address.
class TargetsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TargetsDialog)

public:
    explicit TargetsDialog(const QList<FtpSettings>& targets, QWidget* parent = nullptr);

    QList<FtpSettings> targets() const { return m_targets; }

    void accept() override;

private:
    void onAdd();
    void onRemove();
    void onCurrentChanged(int row);
    // The fields into the chosen target, as they are edited.
    void takeFields();
    void showTarget(int row);
    QString itemText(const FtpSettings& target) const;
    // Why the list cannot be taken, and the row at fault; empty when it can.
    QString problem(int* row) const;

    QList<FtpSettings> m_targets;
    // Filling the fields from a target is no edit.
    bool m_showing = false;
    QListWidget* m_list = nullptr;
    QPushButton* m_remove = nullptr;
    QWidget* m_fields = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_remoteDir = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_onlyXml = nullptr;
    QSpinBox* m_parallel = nullptr;
    QCheckBox* m_tls = nullptr;
    QLineEdit* m_caFile = nullptr;
    QLineEdit* m_keyFile = nullptr;
    QLineEdit* m_keyPassphrase = nullptr;
    QLineEdit* m_knownHosts = nullptr;
    QLineEdit* m_hostKey = nullptr;
    QLabel* m_problem = nullptr;
};
