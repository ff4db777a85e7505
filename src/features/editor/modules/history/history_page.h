#pragma once

#include <QPointer>
#include <QWidget>

class HistoryItem;
class HistoryPageLogic;
class QScrollArea;
class QVBoxLayout;

// The versions of one article, newest first; a tap reads that version's text and opens it in
// the restore dialog.
class HistoryPage final : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryPage(const QString &articleId, QWidget *parent = nullptr);

    // Pushes a page holding the list, then the first-time explanation.
    static void start(const QString &articleId);
    // The explanation once per installation ("spKeyHistoryTipShown"), after the current frame.
    static void showTipDialogIfFirstTime();
    // "历史版本说明", dismissible.
    static void showTipDialog();
    static QString tipMessage();

    HistoryPageLogic *logic() const { return m_logic; }
    QList<HistoryItem *> items() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    // Reads the version's text and opens it; a version gone meanwhile opens nothing.
    void openVersion(int index);

private:
    void rebuild();

    HistoryPageLogic *m_logic;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_column;
};
