#pragma once

#include <QWidget>

class BookLogic;
class QvText;

// The 24-high strip at the top of the editor window: "《book》" and the window buttons, on the
// bar colour. Pressing and dragging it moves the native window through the window manager.
class EditorWindowStrip final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 24;

    explicit EditorWindowStrip(BookLogic *bookLogic, QWidget *parent = nullptr);

    QvText *nameText() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QvText *m_name;
};
