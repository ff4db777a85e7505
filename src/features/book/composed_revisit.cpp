#include "features/book/composed_revisit.h"

#include "core/utils/text_patch.h"
#include "features/editor/tag_page/tag_logic.h"
#include "core/document/qv_text_editing_controller.h"

#include <utility>

void ComposedRevisit::defer(TagLogic *tab, bool isTitle, QvTextEditingController *field,
                            const QString &stored)
{
    // The old value stays the one the composition started from: a waiting revisit keeps it.
    QString old = field->text();
    if (auto *waiting = field->findChild<ComposedRevisit *>(QString(), Qt::FindDirectChildrenOnly)) {
        old = waiting->m_old;
        delete waiting;
    }
    auto *revisit = new ComposedRevisit(tab, isTitle, field, stored);
    revisit->m_old = std::move(old);
}

ComposedRevisit::ComposedRevisit(TagLogic *tab, bool isTitle, QvTextEditingController *field,
                                 QString stored)
    : QObject(field), m_tab(tab), m_isTitle(isTitle), m_field(field), m_stored(std::move(stored))
{
    // Connected after the tab's own handler: the commit is saved first, the newer value after it,
    // so the newer value is the one stored last.
    connect(field, &QvTextEditingController::valueChanged, this, &ComposedRevisit::onFieldValue);
}

void ComposedRevisit::onFieldValue()
{
    if (m_field->isComposing())
        return;
    disconnect(m_field, nullptr, this, nullptr);
    const Carried carried = carryOver(m_old, m_field->text(), m_stored);
    TagLogic *tab = m_tab;
    const bool isTitle = m_isTitle;
    deleteLater();
    if (carried.text != m_field->text())
        tab->setValue(isTitle, carried.text, QvTextSelection::collapsed(carried.caret));
}

ComposedRevisit::Carried ComposedRevisit::carryOver(const QString &old, const QString &composed,
                                                    const QString &stored)
{
    // The composition replaced old[start, removedEnd) by inserted.
    const auto [start, editTail] = TextPatch::commonEnds(old, composed);
    const qsizetype removedEnd = old.size() - editTail;
    const QString inserted = composed.mid(start, composed.size() - editTail - start);
    // The stored value replaced old[syncStart, syncEnd).
    const auto [syncStart, syncTail] = TextPatch::commonEnds(old, stored);
    const qsizetype syncEnd = old.size() - syncTail;

    qsizetype at = 0;
    qsizetype removed = 0;
    if (removedEnd <= syncStart) {
        at = start;
        removed = removedEnd - start;
    } else if (start >= syncEnd) {
        at = start + (stored.size() - old.size());
        removed = removedEnd - start;
    } else {
        at = stored.size() - syncTail;
    }
    return {stored.left(at) + inserted + stored.mid(at + removed), int(at + inserted.size())};
}
