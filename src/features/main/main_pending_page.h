#pragma once

#include <QWidget>

// The frame of a main-window page whose content is not built yet: the page colour and its
// title, nothing more.
class MainPendingPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MainPendingPage(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};
