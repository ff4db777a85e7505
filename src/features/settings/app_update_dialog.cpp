#include "features/settings/app_update_dialog.h"

#include "core/config/app_update_utils.h"
#include "core/config/urls.h"
#include "core/utils/open_utils.h"
#include "features/login/login_assets.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 24;

QvText *textOf(const QString &content, qreal size, QColor QvBaseTheme::*role)
{
    auto *text = new QvText(content);
    text->setFontSize(size);
    text->setColorRole(role);
    return text;
}

QString barStyle(const QvBaseTheme &colours)
{
    return QStringLiteral("QProgressBar{border:none;border-radius:2px;background:%1;}"
                          "QProgressBar::chunk{border-radius:2px;background:%2;}")
        .arg(colours.blockF4.name(), colours.theme.name());
}
} // namespace

AppUpdateDialog::AppUpdateDialog(AppUpdateBean record, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_record(std::move(record))
{
    LoginAssets::ensureLoaded();
    setDialogWidth(dialogWidth);
    setPadding(QMarginsF(kSpacing, kSpacing, kSpacing, kSpacing));
    setHeader(buildHeaderRow());
    auto *info = textOf(m_record.info, 14, &QvBaseTheme::text99);
    info->setLineHeight(1.8);
    info->setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    info->setBoxMargin(QMarginsF(0, 20, 0, 16));
    setBody(info);
    setFooter(buildFooterRows());
    AppUpdateUtils::status().watch(this, [this] { refresh(); });
    AppUpdateUtils::progress().watch(this, [this] { refresh(); });
    AppUpdateUtils::totalKnown().watch(this, [this] { refresh(); });
    QvThemeUtils::appTheme().watch(
        this, [this] { m_bar->setStyleSheet(barStyle(QvThemeUtils::getColors(this))); });
    refresh();
}

AppUpdateDialog *AppUpdateDialog::show(const AppUpdateBean &record)
{
    auto *dialog = new AppUpdateDialog(record);
    // Without a navigator the dialog is discarded.
    if (!DialogUtils::pushCenterDialog(dialog, false, QStringLiteral("AppUpdateDialog")))
        return nullptr;
    return dialog;
}

QString AppUpdateDialog::percentText(double progress, bool totalKnown)
{
    if (!totalKnown)
        return QStringLiteral("--");
    return QString::number(progress * 100, 'f', 2) + u'%';
}

QWidget *AppUpdateDialog::buildHeaderRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *warn = new QvSvg(QStringLiteral("assets/icons/ic_common_warn.svg"));
    warn->setSvgSize(18, 18);
    auto *title =
        textOf(QStringLiteral("发现新版本v") + m_record.version, 15.5, &QvBaseTheme::text33);
    title->setFontWeight(QFont::Bold);
    layout->addWidget(warn, 0, Qt::AlignVCenter);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addWidget(textOf(m_record.size, 14, &QvBaseTheme::text99), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget *AppUpdateDialog::buildFooterRows()
{
    m_bar = new QProgressBar;
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(5);
    m_bar->setRange(0, 1000);
    m_bar->setStyleSheet(barStyle(QvThemeUtils::getColors(this)));
    m_percent = textOf(QString(), 13, &QvBaseTheme::text66);
    m_percent->setBoxWidth(66);
    m_percent->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    auto *progressRow = new QWidget;
    auto *top = new QHBoxLayout(progressRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_bar, 1, Qt::AlignVCenter);
    top->addWidget(m_percent, 0, Qt::AlignVCenter);

    auto *site = new QvText(QStringLiteral("升级遇到问题，去官网下载"));
    site->setFontSize(13);
    site->setColor(QColor::fromRgba(0xFFFAAD14));
    site->setCursor(Qt::PointingHandCursor);
    site->setOnTap([] { OpenUtils::openBrowser(Urls::webSite()); });

    m_later = textOf(QStringLiteral("以后再说"), 13, &QvBaseTheme::theme);
    m_later->setBoxPadding(QMarginsF(16, 6, 16, 6));
    m_later->setBoxRadius(3);
    m_later->setCursor(Qt::PointingHandCursor);
    m_later->setOnTap([this] { closeDialog(); });
    m_confirm = new QvText;
    m_confirm->setFontSize(13);
    m_confirm->setColor(Qt::white);
    m_confirm->setBoxPadding(QMarginsF(16, 6, 16, 6));
    m_confirm->setBoxRadius(3);
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setOnTap([this] { AppUpdateUtils::onTapConfirmButton(m_record); });
    const auto themed = [this] {
        const QColor theme = QvThemeUtils::getColors(this).theme;
        m_later->setBoxBorder(QvBorder{theme, 1});
        m_confirm->setBoxBackground(theme);
    };
    QvThemeUtils::appTheme().watch(this, themed);
    themed();

    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(site, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_later, 0, Qt::AlignVCenter);
    row->addSpacing(20);
    row->addWidget(m_confirm, 0, Qt::AlignVCenter);

    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(progressRow);
    column->addWidget(buttons);
    return footer;
}

void AppUpdateDialog::refresh()
{
    const bool known = AppUpdateUtils::totalKnown().get();
    const double progress = AppUpdateUtils::progress().get();
    const bool downloading = AppUpdateUtils::status().get() == DownloadStatus::downloading;
    if (known || !downloading)
        m_bar->setRange(0, 1000);
    else
        m_bar->setRange(0, 0); // indeterminate: the size is not known
    m_bar->setValue(int(progress * 1000));
    m_percent->setText(percentText(progress, known || !downloading));
    m_later->setVisible(!downloading);
    m_confirm->setText(AppUpdateUtils::getConfirmText());
}
