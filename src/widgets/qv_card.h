#pragma once

#include <QList>
#include <QWidget>

class QvContainer;
class QvText;

// A settings card: its children in a column on the card colour with a thin divider between
// every two, under an optional title (in the danger colour when flagged).
class QvCard : public QWidget
{
    Q_OBJECT
public:
    QvCard(const QString &title, const QList<QWidget *> &children, bool titleInDanger = false,
           QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvContainer *card() const { return m_card; }
    int dividerCount() const { return m_dividers; }

private:
    QvText *m_title = nullptr;
    QvContainer *m_card = nullptr;
    int m_dividers = 0;
};
