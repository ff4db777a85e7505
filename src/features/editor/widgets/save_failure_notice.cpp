#include "features/editor/widgets/save_failure_notice.h"

#include "core/document/chapter_document_service.h"
#include "features/start/ui_report.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QVBoxLayout>

SaveFailureNotice::SaveFailureNotice(QWidget *parent)
    : QWidget(parent)
    , m_text(new QvText)
{
    setObjectName(QStringLiteral("saveFailureNotice"));
    m_text->setFontSize(13);
    m_text->setColor(Qt::white);
    m_text->setTextAlign(Qt::AlignCenter);
    m_text->setBoxPadding(QMarginsF(12, 6, 12, 6));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_text);
    ChapterDocumentService::instance().failureNotice().watch(this, [this] { follow(); });
    follow();
}

QString SaveFailureNotice::text() const
{
    return m_text->text();
}

void SaveFailureNotice::follow()
{
    const QString notice = ChapterDocumentService::instance().failureNotice().get();
    m_text->setText(notice.isEmpty() ? notice : notice + QStringLiteral("，正在重试"));
    setVisible(!notice.isEmpty());
    UiReport::line(QStringLiteral("save failure notice: ") + m_text->text());
}

void SaveFailureNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QvThemeUtils::getColors(this).danger);
}
