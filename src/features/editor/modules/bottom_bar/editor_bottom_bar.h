#pragma once

#include <QPointer>
#include <QWidget>

class BookLogic;
class QvText;

// The last row of the editor window: the selection's, the chapter's and the book's word
// counts by their switches, and the menu button that opens the switches' popup (a right-click
// on the bar does too). The book's count is a sum the store computes from the stored counts.
class EditorBottomBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 26;

    explicit EditorBottomBar(BookLogic *bookLogic, QWidget *parent = nullptr);

    QvText *selectedText() const { return m_selected; }
    QvText *articleText() const { return m_article; }
    QvText *bookText() const { return m_book; }
    QWidget *menuButton() const { return m_menu; }
    // Refreshes the book's count from the store now.
    void refreshBookWords();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static QvText *buildItem();
    void refresh();
    void watchCurrentTab();
    void openPopup(QPoint position);

    QPointer<BookLogic> m_bookLogic;
    class QHBoxLayout *m_row = nullptr;
    QvText *m_selected;
    QvText *m_article;
    QvText *m_book;
    QWidget *m_menu = nullptr;
    qint64 m_bookWords = 0;
    quint64 m_generation = 0;
    QList<QMetaObject::Connection> m_tabConnections;
};
