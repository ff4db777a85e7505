#pragma once

#include <QStringList>
#include <QWidget>

class QvText;

// "注销账号": what deleting the account removes, and the button that starts the deletion check.
class DeleteAccountPage final : public QWidget
{
    Q_OBJECT
public:
    explicit DeleteAccountPage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

    static const QStringList &notes();
    QvText *deleteButton() const { return m_button; }

private:
    QvText *m_button;
};
