#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QvTextField;

// Ruled lines behind a chapter body field: painted on the field's viewport before the text, for
// the exposed rectangle only, from the settings and the editor text colour. With
// "editorRowLineShow" off the field is drawn exactly as without it.
class QvRowLine final : public QObject
{
    Q_OBJECT
public:
    // originY gives, in viewport coordinates, where the body's first text line starts.
    explicit QvRowLine(QvTextField *child, std::function<qreal()> originY);

    bool isShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QvTextField> m_child;
    std::function<qreal()> m_originY;
};
