#include "features/editor/modules/find_replace/find_replace_bar.h"

#include "core/setting/setting_editor_bar_color.h"
#include "core/utils/async_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/find_replace/find_bar_logic.h"
#include "features/editor/modules/find_replace/tag_find_replace.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/start/ui_report.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kFieldHeight = 28;
// The field's icon sits in a box at its start; its text starts after that box.
constexpr int kIconBoxWidth = 34;
constexpr int kIconSize = 16;
constexpr int kTextStart = 30;
constexpr qreal kLabelSize = 12.7;

enum class Glyph { None, Search, Repeat, Down, Up, Close };

// The bar's icons, drawn from a few strokes around c in the pen already set.
void drawGlyph(QPainter &painter, Glyph glyph, QPointF c)
{
    switch (glyph) {
    case Glyph::Search:
        painter.drawEllipse(c + QPointF(-1, -1), 5, 5);
        painter.drawLine(c + QPointF(2.8, 2.8), c + QPointF(6, 6));
        break;
    case Glyph::Down:
        painter.drawPolyline(
            QList<QPointF>{c + QPointF(-5, -2.5), c + QPointF(0, 2.5), c + QPointF(5, -2.5)});
        break;
    case Glyph::Up:
        painter.drawPolyline(
            QList<QPointF>{c + QPointF(-5, 2.5), c + QPointF(0, -2.5), c + QPointF(5, 2.5)});
        break;
    case Glyph::Close:
        painter.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        painter.drawLine(c + QPointF(4.5, -4.5), c + QPointF(-4.5, 4.5));
        break;
    case Glyph::Repeat:
        painter.drawArc(QRectF(c - QPointF(6, 5), QSizeF(12, 10)), 30 * 16, 300 * 16);
        painter.drawLine(c + QPointF(5, -5), c + QPointF(6, -1.5));
        break;
    case Glyph::None:
        break;
    }
}

// The icon at the start of a field, in its own box; clicks go through to the field.
class FieldIcon final : public QWidget
{
public:
    FieldIcon(Glyph glyph, QWidget *field)
        : QWidget(field)
        , m_glyph(glyph)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, kIconBoxWidth, kFieldHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Strokes scaled from the 18 of the buttons' icons to this one's 16.
        painter.translate(QRectF(rect()).center());
        painter.scale(qreal(kIconSize) / 18, qreal(kIconSize) / 18);
        painter.setPen(QPen(QvThemeUtils::getColors(this).text99, 1.5, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        drawGlyph(painter, m_glyph, QPointF());
    }

private:
    Glyph m_glyph;
};

// A small outlined button: an icon drawn from a few strokes, or a text label.
class BarButton final : public QWidget
{
public:
    BarButton(const QString &name, Glyph glyph, const QString &label, std::function<void()> onTap)
        : m_glyph(glyph)
        , m_label(label)
        , m_onTap(std::move(onTap))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        UiReport::positionAtFirstPaint(QStringLiteral("find bar ") + name, this);
        if (glyph == Glyph::None) {
            setFixedSize(label.size() == 2 ? 48 : 56, 26);
            QFont labelFont = font();
            QvPaint::setPixelSizeF(labelFont, kLabelSize);
            setFont(labelFont);
        } else {
            setFixedSize(26, 26);
        }
    }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QvBaseTheme colours = QvThemeUtils::getColors(this);
        const QColor ink = m_selected ? colours.theme : colours.text33;
        painter.setPen(QPen(m_selected ? colours.theme : colours.borderCC, m_selected ? 1.0 : 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        if (m_glyph == Glyph::None) {
            painter.setFont(font());
            painter.setPen(ink);
            painter.drawText(rect(), Qt::AlignCenter, m_label);
            return;
        }
        painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawGlyph(painter, m_glyph, QRectF(rect()).center());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    Glyph m_glyph;
    QString m_label;
    std::function<void()> m_onTap;
    bool m_selected = false;
};

QvTextField *buildField(QvTextEditingController *controller, QvFocusNode *focus,
                        const QString &hint, Glyph icon)
{
    auto *field = new QvTextField(controller);
    field->setObjectName(hint == QStringLiteral("查找") ? QStringLiteral("findField")
                                                        : QStringLiteral("replaceField"));
    field->setMaxLines(1);
    field->setFocusNode(focus);
    field->setHintText(hint);
    QvTextStyle style;
    style.fontSize = 14;
    field->setTextStyle(style);
    QvTextStyle hintStyle;
    hintStyle.fontSize = 13.5;
    field->setHintStyle(hintStyle);
    field->setBoxHeight(kFieldHeight);
    // The document's own margin (1) brings the text to kTextStart.
    field->setBoxPadding(QMargins(kTextStart - 1, 0, 50, 0));
    field->setFixedHeight(kFieldHeight);
    auto *iconBox = new FieldIcon(icon, field);
    iconBox->setObjectName(field->objectName() + QStringLiteral("Icon"));
    return field;
}
} // namespace

FindReplaceBar::FindReplaceBar(EditorWorkspace *workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
{
    setObjectName(QStringLiteral("findReplaceBar"));
    FindBarLogic &bar = workspace->findBarLogic;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    m_findField =
        buildField(&bar.findController, &bar.findFocusNode, QStringLiteral("查找"), Glyph::Search);
    first->addWidget(m_findField, 1);
    m_counter = new QvText(QString(), m_findField);
    m_counter->setObjectName(QStringLiteral("findCounter"));
    m_counter->setFontSize(14);
    m_counter->setColorRole(&QvBaseTheme::text99);
    m_counter->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPointer<EditorWorkspace> book(workspace);
    auto current = [book]() -> TagLogic * {
        return book ? book->curTagLogic.get() : nullptr;
    };
    auto *toggle = new BarButton(QStringLiteral("replaceToggle"), Glyph::Repeat, {}, [book] {
        if (book)
            book->findBarLogic.replaceMode.set(!book->findBarLogic.replaceMode.get());
    });
    m_toggle = toggle;
    first->addWidget(toggle);
    first->addWidget(new BarButton(QStringLiteral("findNext"), Glyph::Down, {}, [current] {
        if (TagLogic *tab = current())
            TagFindReplace::findNext(*tab);
    }));
    first->addWidget(new BarButton(QStringLiteral("findPrev"), Glyph::Up, {}, [current] {
        if (TagLogic *tab = current())
            TagFindReplace::findPrev(*tab);
    }));
    first->addWidget(new BarButton(QStringLiteral("findClose"), Glyph::Close, {}, [book] {
        if (book)
            book->findBarLogic.hide();
    }));
    first->addSpacing(40);
    column->addLayout(first);

    m_replaceRow = new QWidget;
    auto *second = new QHBoxLayout(m_replaceRow);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(5);
    m_replaceField = buildField(&bar.replaceController, &bar.replaceFocusNode,
                                QStringLiteral("替换"), Glyph::Repeat);
    second->addWidget(m_replaceField, 1);
    auto texts = [book] {
        return std::pair{book->findBarLogic.findController.text(),
                         book->findBarLogic.replaceController.text()};
    };
    second->addWidget(new BarButton(QStringLiteral("replaceSingle"), Glyph::None,
                                    QStringLiteral("替换"), [current, texts] {
                                        if (TagLogic *tab = current()) {
                                            auto [find, to] = texts();
                                            unawaited(TagFindReplace::replaceSingle(tab, find, to));
                                        }
                                    }));
    second->addWidget(new BarButton(QStringLiteral("replaceArticle"), Glyph::None,
                                    QStringLiteral("替换全文"), [current, texts] {
                                        if (TagLogic *tab = current()) {
                                            auto [find, to] = texts();
                                            unawaited(
                                                TagFindReplace::replaceArticle(tab, find, to));
                                        }
                                    }));
    second->addWidget(new BarButton(QStringLiteral("replaceWithBook"), Glyph::None,
                                    QStringLiteral("替换全书"), [current, texts, book] {
                                        if (TagLogic *tab = current()) {
                                            auto [find, to] = texts();
                                            unawaited(TagFindReplace::replaceWithBook(
                                                tab, find, to, &book->findBarLogic.findFocusNode,
                                                &book->findBarLogic.replaceFocusNode));
                                        }
                                    }));
    second->addSpacing(40);
    column->addWidget(m_replaceRow);

    // Typing in the find field finds on the current tab at every change of its text.
    auto lastFind = std::make_shared<QString>();
    connect(&bar.findController, &QvTextEditingController::valueChanged, this,
            [current, lastFind, book] {
                if (!book)
                    return;
                const QString text = book->findBarLogic.findController.text();
                if (text == *lastFind)
                    return;
                *lastFind = text;
                if (TagLogic *tab = current())
                    tab->find(text);
            });

    auto again = [this] {
        refresh();
    };
    bar.visible.watch(this, again);
    bar.replaceMode.watch(this, again);
    workspace->curTagLogic.watch(this, [this] { watchCurrentTab(); });
    auto repaint = [this] {
        update();
    };
    SettingEditorBarColor::setting().observable().watch(this, repaint);
    SettingEditorBarColor::darkSetting().observable().watch(this, repaint);
    watchCurrentTab();
}

QWidget *FindReplaceBar::button(const QString &name) const
{
    return findChild<QWidget *>(name);
}

void FindReplaceBar::watchCurrentTab()
{
    for (const QMetaObject::Connection &c : std::as_const(m_tabConnections))
        disconnect(c);
    m_tabConnections.clear();
    if (TagLogic *tab = m_workspace ? m_workspace->curTagLogic.get() : nullptr) {
        m_tabConnections << tab->findIndex.watch(this, [this] { refresh(); })
                         << tab->findCount.watch(this, [this] { refresh(); });
    }
    refresh();
}

QString FindReplaceBar::counterText() const
{
    TagLogic *tab = m_workspace ? m_workspace->curTagLogic.get() : nullptr;
    if (!tab)
        return {};
    return QString::number(tab->findIndex() + 1) + QLatin1Char('/') +
           QString::number(tab->findCount());
}

void FindReplaceBar::refresh()
{
    if (!m_workspace)
        return;
    const FindBarLogic &bar = m_workspace->findBarLogic;
    if (!bar.visible.get())
        hide();
    else if (parentWidget())
        show();
    m_replaceRow->setVisible(bar.replaceMode.get());
    static_cast<BarButton *>(m_toggle)->setSelected(bar.replaceMode.get());
    m_counter->setText(counterText());
    const QSize hint = m_counter->sizeHint();
    m_counter->setGeometry(m_findField->width() - hint.width() - 10,
                           (m_findField->height() - hint.height()) / 2, hint.width(),
                           hint.height());
    m_counter->raise();
}

void FindReplaceBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void FindReplaceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}
