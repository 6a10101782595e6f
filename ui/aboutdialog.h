#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Program name, version and maker.
class AboutDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutDialog)

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Puts name, version and notice into their labels.
    void fill();

public slots:
    void onClose();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblFeedsmith = nullptr;
    QLabel* m_lblFeedsmithVersion = nullptr;
    QLabel* m_lblNotice = nullptr;
    QLabel* m_lblCVLogo = nullptr;
    QPushButton* m_btnClose = nullptr;
};
