#pragma once

#include <QWidget>

class QvTextEditingController;
class QvTextField;

// The clear-lock dialog: the current code, then the lock is gone.
class LockClosePage final : public QWidget
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("LockClosePage");

    explicit LockClosePage(QWidget *parent = nullptr);
    static void start();

    QvTextField *codeField() const { return m_codeField; }
    // "确认": checks the code and clears the lock; the dialog closes on success.
    void confirm();

private:
    QvTextEditingController *m_code;
    QvTextField *m_codeField;
};
