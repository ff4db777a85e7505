#pragma once

#include <QWidget>

class QvTextEditingController;
class QvTextField;

// A titled one-line field in a thin rounded box, bound to a controller the page owns. Typing
// only changes the controller: the text is read at the next generation.
class NameViewTextField final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 4;

    NameViewTextField(const QString &title, QvTextEditingController *controller,
                      int maxLength = kMaxLength, QWidget *parent = nullptr);

    QvTextField *field() const { return m_field; }
    const QString &title() const { return m_title; }
    // "请输入指定" + title + "（选填）".
    static QString hintFor(const QString &title);

private:
    QString m_title;
    QvTextField *m_field;
};
