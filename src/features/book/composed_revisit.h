#pragma once

#include <QObject>
#include <QString>

class QvTextEditingController;
class TagLogic;

// A newer stored value for a tab's field that arrived while an input-method composition was open
// in it. Replacing the field then would throw the composition away, and leaving it would let the
// commit save the old value plus the composed text over the newer one; so the replacement waits
// for the composition to end and then carries the composed edit over into the newer value.
class ComposedRevisit final : public QObject
{
    Q_OBJECT
public:
    // Waits on field (a controller of tab) for its composition to end, then sets stored with the
    // composed edit carried into it. A newer call for the same field replaces a waiting one.
    static void defer(TagLogic *tab, bool isTitle, QvTextEditingController *field,
                      const QString &stored);

    struct Carried
    {
        QString text;
        int caret = 0;
    };
    // The edit that turned old into composed, made on stored instead: at the same place when the
    // stored value left that place alone, else right after the stored change, removing nothing
    // of it. caret is the end of the carried edit.
    static Carried carryOver(const QString &old, const QString &composed, const QString &stored);

private:
    ComposedRevisit(TagLogic *tab, bool isTitle, QvTextEditingController *field, QString stored);
    void onFieldValue();

    TagLogic *m_tab;
    bool m_isTitle;
    QvTextEditingController *m_field;
    QString m_old;
    QString m_stored;
};
