#include "features/user/sms_code/sms_code_input.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

SmsCodeInput::SmsCodeInput(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QvThemeUtils::appTheme().watch(this, [this] { update(); });
}

QSize SmsCodeInput::sizeHint() const
{
    return QSize(cellCount * cellSize + (cellCount - 1) * cellGap, cellSize);
}

void SmsCodeInput::setCode(const QString &code)
{
    replaceWith(digitsOf(code, cellCount));
}

QString SmsCodeInput::digitsOf(const QString &text, qsizetype room)
{
    QString digits;
    for (const QChar c : text) {
        if (digits.size() >= room)
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

void SmsCodeInput::append(const QString &text)
{
    replaceWith(m_code + digitsOf(text, cellCount - m_code.size()));
}

void SmsCodeInput::replaceWith(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    update();
    Q_EMIT changed(m_code);
}

QRectF SmsCodeInput::cellRect(int index) const
{
    return QRectF(index * (cellSize + cellGap), 0, cellSize, cellSize)
        .adjusted(0.5, 0.5, -0.5, -0.5);
}

void SmsCodeInput::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont digitFont = font();
    digitFont.setPixelSize(22);
    digitFont.setWeight(QFont::Medium);
    p.setFont(digitFont);
    const int active = hasFocus() ? int(m_code.size()) : -1;
    for (int i = 0; i < cellCount; ++i) {
        const QRectF cell = cellRect(i);
        p.setPen(QPen(i == active ? colors.theme : colors.borderE0, i == active ? 1.5 : 1));
        p.setBrush(colors.blockF4);
        p.drawRoundedRect(cell, 6, 6);
        if (i < m_code.size()) {
            p.setPen(colors.text33);
            p.drawText(cell, Qt::AlignCenter, m_code.mid(i, 1));
        }
    }
}

void SmsCodeInput::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        append(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        replaceWith(m_code.chopped(std::min<qsizetype>(1, m_code.size())));
        return;
    }
    if (!event->text().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        append(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void SmsCodeInput::inputMethodEvent(QInputMethodEvent *event)
{
    append(event->commitString());
    event->accept();
}

QVariant SmsCodeInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return cellRect(int(std::min<qsizetype>(m_code.size(), cellCount - 1))).toRect();
    case Qt::ImHints:
        return int(Qt::ImhDigitsOnly);
    case Qt::ImEnabled:
        return true;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void SmsCodeInput::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void SmsCodeInput::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void SmsCodeInput::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
