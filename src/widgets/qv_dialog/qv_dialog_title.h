#pragma once

#include <QWidget>

class QvText;
class QvSvg;

// The header of dialogs and sheets: the title (16, bold), and when there is a help text a help
// icon beside it that shows the text when hovered. An empty title draws nothing at all.
class QvDialogTitle final : public QWidget
{
    Q_OBJECT
public:
    explicit QvDialogTitle(const QString &title, const QString &helpText = {},
                           QWidget *parent = nullptr);

    QvText *titleText() const { return m_title; }
    QvSvg *helpIcon() const { return m_help; }
    bool isEmptyTitle() const { return !m_title; }

    QSize sizeHint() const override;

private:
    QvText *m_title = nullptr;
    QvSvg *m_help = nullptr;
};
