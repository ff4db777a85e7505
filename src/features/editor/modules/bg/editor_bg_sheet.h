#pragma once

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;
class QvText;

// The frame of the editor's picture and theme sheets: 500 high, a bold title (with an optional
// grey note under it), a close control, then the body. show() is the sheets' one presenter: a
// bottom sheet with a transparent barrier that appears and vanishes at once.
class EditorBgSheet : public QWidget
{
    Q_OBJECT
public:
    EditorBgSheet(const QString &title, const QString &note = {}, QWidget *parent = nullptr);

    // EditorBgDialog.show: presents any editor sheet.
    static QCoro::Task<> showSheet(QWidget *sheet);
    // Closes the sheet this widget is shown in.
    static void closeSheetOf(QWidget *widget);

    QWidget *closeButton() const { return m_close; }
    QSize sizeHint() const override { return QSize(400, sheetHeight); }

    static constexpr int sheetHeight = 500;

protected:
    // Where the body goes.
    QVBoxLayout *bodyLayout() const { return m_body; }

private:
    QVBoxLayout *m_body = nullptr;
    QWidget *m_close = nullptr;
};
