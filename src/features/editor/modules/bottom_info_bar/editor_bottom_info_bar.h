#pragma once

#include <QPointer>
#include <QWidget>

class BookLogic;
class QvText;

// The phone editor's line under the text: "《book》" at the left and the current chapter's name
// at the right, in the editor's font and text colour. Shown only while its setting is on, no
// soft keyboard is up and the find bar is closed; hidden, it takes no room.
class EditorBottomInfoBar final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorBottomInfoBar(BookLogic *bookLogic, QWidget *parent = nullptr);

    // Whether the bar shows for its setting, the keyboard and the find bar.
    static bool shouldShow(bool settingOn, bool keyboardShown, bool findBarVisible);

    QvText *bookText() const { return m_book; }
    QvText *articleText() const { return m_article; }

private:
    static QvText *buildText(const QString &text, Qt::Alignment align);
    void watchCurrentTab();
    void refresh();
    void restyle();

    QPointer<BookLogic> m_bookLogic;
    QvText *m_book;
    QvText *m_article;
    QMetaObject::Connection m_articleConnection;
};
