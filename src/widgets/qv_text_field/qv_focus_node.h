#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

// The focus of one editor field. With the Tab flag on (the chapter body), a Tab key-down while
// the field has focus inserts two ideographic spaces at the caret of the current chapter tab
// instead of moving the focus; every other key goes on as usual.
class QvFocusNode final : public QObject
{
    Q_OBJECT
public:
    explicit QvFocusNode(bool handleTab, QObject *parent = nullptr);

    bool handlesTab() const { return m_handleTab; }

    // The field this node belongs to; the field sets itself when it is given the node.
    void attach(QWidget *field);
    QWidget *field() const { return m_field; }

    bool hasFocus() const;
    void requestFocus();
    void unfocus();

    // Answers whether the key event was taken. Called by the field before its own key handling.
    bool handleKeyEvent(QKeyEvent *event);

    // How a Tab reaches the current chapter tab's insertSymbol: a hook the composition root
    // installs. With no book open the Tab is still taken and does nothing.
    using InsertSymbol = std::function<void(const QString &text)>;
    static void setInsertSymbolHandler(InsertSymbol handler);

    static QString tabText() { return QStringLiteral("\u3000\u3000"); }

Q_SIGNALS:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_handleTab;
    QPointer<QWidget> m_field;
};
