#pragma once

#include "core/utils/span_utils.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QFont>
#include <QWidget>

// One line of text with every exact occurrence of a key drawn in red, ending in an ellipsis
// when it is wider than the control. The text is painted as it stands, never read as markup:
// names and snippets come from the writer and from sync.
class SearchKeyText final : public QWidget
{
    Q_OBJECT
public:
    SearchKeyText(const QString &text, const QString &key, qreal fontSize, bool bold = false,
                  QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    const QList<SpanPiece> &pieces() const { return m_pieces; }
    void setColorRole(QColor QvBaseTheme::*role) { m_role = role; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont textFont() const;

    QString m_text;
    QList<SpanPiece> m_pieces;
    qreal m_fontSize;
    bool m_bold;
    QColor QvBaseTheme::*m_role = &QvBaseTheme::text33;
};
