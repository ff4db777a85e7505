#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The application's own tooltip for a control: when the pointer rests on the anchor, its text
// shows (white, 12 x the desktop size factor) on black at 70 % opacity with corner radius 5,
// centred under the anchor 21 below its middle, inside the anchor's window. It replaces Qt's
// pale tooltip box, which does not follow the palette. It hides when the pointer leaves or
// presses. Owned by the anchor.
class QvTooltip final : public QObject
{
    Q_OBJECT
public:
    static constexpr qreal kFontSize = 12;
    static constexpr int kVerticalOffset = 21;
    static constexpr qreal kRadius = 5;
    static constexpr qreal kOpacity = 0.7;

    QvTooltip(QWidget *anchor, const QString &text);
    ~QvTooltip() override;

    // The tooltip of anchor, when it has one.
    static QvTooltip *of(const QWidget *anchor);

    QString text() const { return m_text; }
    // The shown bubble (nullptr while hidden), a child of the anchor's window.
    QWidget *bubble() const;

    void show();
    void hide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_anchor;
    QString m_text;
    QPointer<QWidget> m_bubble;
};
