#include "features/book/catalog/add_chapter_dialog.h"

#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "features/book/catalog/chapter_dialog_parts.h"
#include "features/book/catalog/volume_drop_down.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

AddChapterDialog::AddChapterDialog(QWidget *parent)
    : QvDialog(nullptr, parent)
{
    setObjectName(routeName);
    setHeader(ChapterDialogParts::title(QStringLiteral("新建章节"), 18, 15, 15));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_dropDown = new VolumeDropDown(&m_logic, 16.5);
    column->addWidget(ChapterDialogParts::labelledRow(QStringLiteral("选择分卷"), 16, m_dropDown,
                                                      QMargins(20, 0, 20, 10)));
    m_nameField = new QvTextField(&m_logic.nameController);
    QvTextStyle style;
    style.fontSize = 17;
    style.weight = QFont::Medium;
    m_nameField->setTextStyle(style);
    m_nameField->setHintText(QStringLiteral("请输入章节名"));
    QvTextStyle hintStyle;
    hintStyle.fontSize = 16;
    hintStyle.color = QvThemeUtils::getColors(nullptr).hintC8;
    m_nameField->setHintStyle(hintStyle);
    m_nameField->setMaxLength(AddChapterDialogLogic::nameMaxLength);
    column->addWidget(ChapterDialogParts::labelledRow(QStringLiteral("新章节名"), 16, m_nameField,
                                                      QMargins(20, 0, 20, 20)));
    setBody(body);
    setFooter(ChapterDialogParts::footer(this, [this] { unawaited(confirm()); }));

    m_keyHandler = HardwareKeyboard::instance().addHandler(
        this, [this](const QKeyEvent &event) { return onKeyHandler(event); });
    unawaited(m_logic.initData());
}

AddChapterDialog::~AddChapterDialog()
{
    HardwareKeyboard::instance().removeHandler(m_keyHandler);
}

QCoro::Task<RouteResult> AddChapterDialog::show()
{
    return DialogUtils::showCenterDialog(this, true, routeName);
}

QCoro::Task<> AddChapterDialog::confirm()
{
    const CoroGuard alive(this);
    const bool close = co_await m_logic.addChapter();
    if (alive && close)
        closeDialog();
}

bool AddChapterDialog::onKeyHandler(const QKeyEvent &event)
{
    if (!VolumeChoiceLogic::isEnterFor(event, routeName, m_dropDown->hasFocus()))
        return false;
    if (m_logic.nameController.isComposing())
        return false;
    unawaited(confirm());
    return true;
}
