#include "features/editor/tag_page/tag_scroll_controller.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariantAnimation>

TagScrollController::TagScrollController(QObject *parent)
    : QObject(parent)
{}

void TagScrollController::attach(QAbstractScrollArea *view)
{
    stopAnimation();
    m_view = view;
}

int TagScrollController::offset() const
{
    return m_view ? m_view->verticalScrollBar()->value() : 0;
}

int TagScrollController::maxScrollExtent() const
{
    return m_view ? m_view->verticalScrollBar()->maximum() : 0;
}

int TagScrollController::exactMaxScrollExtent() const
{
    if (auto *edit = qobject_cast<QTextEdit *>(m_view.data())) {
        const QTextDocument *doc = edit->document();
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    }
    return maxScrollExtent();
}

int TagScrollController::viewportExtent() const
{
    return m_view ? m_view->viewport()->height() : 0;
}

void TagScrollController::jumpTo(int offset)
{
    stopAnimation();
    if (m_view)
        m_view->verticalScrollBar()->setValue(offset);
}

void TagScrollController::animateTo(int offset, int durationMs)
{
    stopAnimation();
    if (!m_view)
        return;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(this->offset());
    animation->setEndValue(qBound(0, offset, maxScrollExtent()));
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_view)
            m_view->verticalScrollBar()->setValue(value.toInt());
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TagScrollController::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void TagScrollController::stopAnimation()
{
    if (m_animation)
        m_animation->stop();
}
