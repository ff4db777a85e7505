#include "widgets/qv_dialog/qv_input_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QKeyEvent>
#include <QVBoxLayout>

QvInputDialog::QvInputDialog(const QString &title, const QString &initialText, const QString &hint,
                             const QString &confirmText, OnConfirm onConfirm, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(routeName);
    m_controller = new QvTextEditingController(initialText, this);

    auto *titleText = new QvText(title);
    titleText->setFontSize(18);
    titleText->setFontWeight(QFont::Medium);
    titleText->setColorRole(&QvBaseTheme::text33);
    titleText->setTextAlign(Qt::AlignHCenter);
    titleText->setBoxPadding(QMarginsF(0, 15, 0, 0));
    setHeader(titleText);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(10, 15, 10, 15);
    m_field = new QvTextField(m_controller);
    m_field->setTextAlignment(Qt::AlignHCenter);
    QvTextStyle style;
    style.fontSize = 17;
    style.weight = QFont::Medium;
    m_field->setTextStyle(style);
    m_field->setHintText(hint);
    QvTextStyle hintStyle;
    hintStyle.fontSize = 16;
    hintStyle.color = QvThemeUtils::getColors(nullptr).hintC8;
    m_field->setHintStyle(hintStyle);
    // The limit cuts edits only: an initial text longer than it is shown whole.
    m_field->setMaxLength(kMaxLength);
    column->addWidget(m_field);
    setBody(body);

    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_confirm = new QvDialogFooterButton(confirmText, &QvBaseTheme::text33,
                                         QvFooterCorners::BottomRight, [this] { confirm(); });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 0.5));

    m_keyHandler = HardwareKeyboard::instance().addHandler(
        this, [this](const QKeyEvent &event) { return onKey(event); });
}

QvInputDialog::~QvInputDialog()
{
    HardwareKeyboard::instance().removeHandler(m_keyHandler);
}

QCoro::Task<RouteResult> QvInputDialog::show()
{
    return DialogUtils::showCenterDialog(this, true, routeName);
}

void QvInputDialog::confirm()
{
    if (m_onConfirm)
        m_onConfirm(*this, m_controller->text());
}

bool QvInputDialog::onKey(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    // The main Enter key only; the keypad's Enter is another key.
    if (event.key() != Qt::Key_Return || (event.modifiers() & Qt::KeypadModifier))
        return false;
    const MyRouteObserver &observer = AppNavigation::myRouteObserver();
    if (observer.currentRouteName() != routeName)
        return false;
    // The name alone would let every stacked input dialog take the same Enter: only the one
    // whose own route is current answers it.
    Route *own = AppNavigation::routeOf(this);
    if (!own || observer.currentRoute() != own)
        return false;
    if (m_controller->isComposing())
        return false;
    confirm();
    return true;
}
