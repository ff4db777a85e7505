#pragma once

#include <QWidget>

class QuickWordsSetting;
class QvImage;
class QvReorderableWrap;

// The book's phrases as chips in a wrapping layout, then the add button: a tap on a chip edits
// it ("修改短语"), its mark removes it at once, a drag reorders, the add button appends
// ("新建短语"). Every change is saved by the setting at once; the panel follows the list.
class QuickWordsPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit QuickWordsPanel(QuickWordsSetting &words, QWidget *parent = nullptr);

    QvReorderableWrap *wrap() const { return m_wrap; }
    QWidget *addButton() const;

    // The input dialog for a new phrase (index -1) or for the phrase at index.
    void showInputDialog(int index);

private:
    void rebuild();

    QuickWordsSetting &m_words;
    QvReorderableWrap *m_wrap;
};
