#include "features/find/find_card.h"

#include "widgets/qv_image.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QGridLayout>

FindCard::FindCard(const QString &title, const QString &subtitle, const QString &icon,
                   std::function<void()> onTap, QWidget *parent)
    : QvContainer(nullptr, parent)
    , m_title(new QvText(title))
    , m_subtitle(new QvText(subtitle))
    , m_icon(new QvImage(icon))
    , m_iconBox(new QvContainer(m_icon))
{
    m_title->setFontSize(15.5);
    m_title->setColorRole(&QvBaseTheme::text33);
    m_subtitle->setFontSize(13.5);
    m_subtitle->setColorRole(&QvBaseTheme::text99);
    m_icon->setImageSize(kIconSize, kIconSize);
    m_iconBox->setBoxWidth(kIconSize);
    m_iconBox->setBoxHeight(kIconSize);

    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_title, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_subtitle, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_iconBox, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    setChild(content);
    setColorRole(&QvBaseTheme::cardFF);
    setRadius(kRadius);
    setPadding(QMarginsF(kPadding, kPadding, kPadding, kPadding));
    setBoxHeight(kHeight);
    setOnTap(std::move(onTap));
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { applyTheme(); });
    applyTheme();
}

void FindCard::applyTheme()
{
    // Icons are dimmed a little in the dark theme.
    m_iconBox->setBoxOpacity(QvThemeUtils::getColors(this).opacity);
}
