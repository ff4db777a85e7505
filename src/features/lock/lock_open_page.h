#pragma once

#include <QWidget>

class QvTextEditingController;
class QvTextField;

// The set-lock dialog: the code, its repetition and the note that each device keeps its own
// lock.
class LockOpenPage final : public QWidget
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("LockOpenPage");

    explicit LockOpenPage(QWidget *parent = nullptr);
    static void start();

    QvTextField *codeField() const { return m_codeField; }
    QvTextField *repeatField() const { return m_repeatField; }
    // "确认": checks and stores the code; the dialog closes on success.
    void confirm();

private:
    QvTextEditingController *m_code;
    QvTextEditingController *m_repeat;
    QvTextField *m_codeField;
    QvTextField *m_repeatField;
};
