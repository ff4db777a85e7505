#pragma once

#include <QPointer>
#include <QWidget>

class EditorWorkspace;
class QScrollArea;
class QvContainer;
class QvText;

// The one-line bar under the chapter tabs that types marks or the book's phrases into the
// current tab. It shows only while "isShowQuickInputBar" is on and a soft keyboard at least 44
// high is up (never on a desktop, whose keyboard height stays 0); otherwise it takes no room.
class QuickInputBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr double kMinKeyboardHeight = 44;

    explicit QuickInputBar(EditorWorkspace *logic, QWidget *parent = nullptr);

    // Whether the bar is to be shown for the setting and the keyboard height.
    static bool shouldShow(bool settingOn, double keyboardHeight);

    QScrollArea *symbolRow() const { return m_symbols; }
    QScrollArea *phraseRow() const { return m_phrases; }
    // The buttons of the visible row (the hint is not one).
    QList<QvText *> buttons(bool phrases) const;
    QvText *hint() const { return m_hint; }
    QvContainer *switchButton() const { return m_switch; }
    QvContainer *settingButton() const { return m_setting; }

    // A tap on a button: into the current tab, or "未打开文章" without one.
    void input(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateVisibility();
    void rebuildPhrases();
    void updateRows();

    QPointer<QObject> m_logic;
    QScrollArea *m_symbols;
    QScrollArea *m_phrases;
    QPointer<QvText> m_hint;
    QvContainer *m_switch;
    QvContainer *m_setting;
};
