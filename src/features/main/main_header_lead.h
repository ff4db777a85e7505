#pragma once

#include <QWidget>

class QvText;

// The left part of the main window's header: the logos, the page title and the page's pill
// buttons, each at its own size. It takes whatever width the buttons on the right leave and cuts
// what does not fit at its end: the title is shortened with an ellipsis on one line, and a pill
// button that does not fit whole is not shown, so the icon and window buttons never shrink.
class MainHeaderLead final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLeftPadding = 12;
    static constexpr int kLogoSize = 26;
    static constexpr int kLogoGap = 6;
    static constexpr int kLettering = 64;
    static constexpr int kLetteringHeight = 20;
    static constexpr int kTitleGap = 24;
    static constexpr int kPillsGap = 16;
    static constexpr int kPillSpacing = 10;

    explicit MainHeaderLead(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QvText *titleText() const { return m_title; }
    // Replaces the pill buttons; the lead owns them.
    void setPills(const QList<QWidget *> &pills);
    QList<QWidget *> pills() const { return m_pills; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A child whose size changed (the title after a text-scale change) is placed again.
    bool event(QEvent *event) override;

private:
    void relayout();

    QWidget *m_logo;
    QWidget *m_lettering;
    QvText *m_title;
    QList<QWidget *> m_pills;
};
