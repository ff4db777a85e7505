#include "widgets/qv_text_field/qv_focus_node.h"

#include "core/utils/hook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
Hook<QvFocusNode::InsertSymbol> g_insertSymbol("QvFocusNode::insertSymbolHandler");
} // namespace

QvFocusNode::QvFocusNode(bool handleTab, QObject *parent)
    : QObject(parent)
    , m_handleTab(handleTab)
{}

void QvFocusNode::attach(QWidget *field)
{
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = field;
    if (field)
        field->installEventFilter(this);
}

bool QvFocusNode::hasFocus() const
{
    return m_field && m_field->hasFocus();
}

void QvFocusNode::requestFocus()
{
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

void QvFocusNode::unfocus()
{
    if (m_field && m_field->hasFocus())
        m_field->clearFocus();
}

bool QvFocusNode::handleKeyEvent(QKeyEvent *event)
{
    if (!m_handleTab || !hasFocus() || event->type() != QEvent::KeyPress ||
        event->key() != Qt::Key_Tab || event->isAutoRepeat())
        return false;
    if (const InsertSymbol &insert = g_insertSymbol.get()) {
        try {
            insert(tabText());
        } catch (...) {
            // No chapter tab to insert into: the Tab is still taken.
        }
    }
    event->accept();
    return true;
}

void QvFocusNode::setInsertSymbolHandler(InsertSymbol handler)
{
    g_insertSymbol.install(std::move(handler));
}

bool QvFocusNode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            Q_EMIT focusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            Q_EMIT focusChanged(false);
    }
    return QObject::eventFilter(watched, event);
}
