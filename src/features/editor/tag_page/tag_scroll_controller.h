#pragma once

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
class QVariantAnimation;

// The scroll position of one chapter tab: title and body scroll as one view, the body field's
// viewport. Made before the view exists; the tab page attaches its view.
class TagScrollController final : public QObject
{
    Q_OBJECT
public:
    explicit TagScrollController(QObject *parent = nullptr);

    void attach(QAbstractScrollArea *view);
    QAbstractScrollArea *view() const { return m_view; }
    bool hasClients() const { return !m_view.isNull(); }

    int offset() const;
    int minScrollExtent() const { return 0; }
    int maxScrollExtent() const;
    // The end of the text, measured: a long chapter is laid out in steps, and until the last
    // step the scroll range's end is a guess. Lays the rest out first.
    int exactMaxScrollExtent() const;
    int viewportExtent() const;
    void jumpTo(int offset);
    // Eased (in and out) over durationMs; a new scroll of any kind ends it.
    void animateTo(int offset, int durationMs);
    bool isAnimating() const;
    void stopAnimation();

private:
    QPointer<QAbstractScrollArea> m_view;
    QPointer<QVariantAnimation> m_animation;
};
