#include "features/search/search_page.h"

#include "core/utils/async_utils.h"
#include "features/search/search_history_view.h"
#include "features/search/search_page_logic.h"
#include "features/search/search_result_view.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text_field/qv_focus_node.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kFieldHeight = 38;
constexpr int kIconBox = 36;

// 500 high where the window has the room; in a shorter window the dialog gives it less and it
// scrolls on its own, so the dialog never adds a second scroll bar around it.
class SearchBodyArea final : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        return {QScrollArea::sizeHint().width(), SearchPage::kBodyHeight};
    }
};
} // namespace

SearchPage *SearchPage::start()
{
    return show(std::nullopt);
}

SearchPage *SearchPage::startWithBook(const Book &book)
{
    return show(book);
}

SearchPage *SearchPage::show(std::optional<Book> book)
{
    auto *page = new SearchPage(std::move(book));
    if (!DialogUtils::pushCenterDialog(page, true, routeName)) {
        delete page;
        return nullptr;
    }
    return page;
}

SearchPage::SearchPage(std::optional<Book> book, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_logic(new SearchPageLogic(std::move(book), this))
{
    setObjectName(routeName);
    setDialogWidth(kWidth);
    setPadding(QMarginsF(20, 20, 20, 0));
    m_logic->closeDialog = [this] {
        closeDialog();
    };
    setHeader(buildHeader());
    setBody(buildBody());
}

QWidget *SearchPage::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(6);
    // Tab moves on instead of writing into a chapter tab.
    m_focus = new QvFocusNode(false, this);
    m_field = new QvTextField(&m_logic->query);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setMaxLines(1);
    m_field->setMaxLength(kMaxKeyLength);
    m_field->setFocusNode(m_focus);
    m_field->setHintText(m_logic->hintText());
    QvTextStyle style;
    style.fontSize = 15;
    m_field->setTextStyle(style);
    QvTextStyle hintStyle;
    hintStyle.fontSize = 14;
    m_field->setHintStyle(hintStyle);
    m_field->setBoxHeight(kFieldHeight);
    m_field->setBoxPadding(QMargins(kIconBox, 9, 10, 0));
    m_field->setFixedHeight(kFieldHeight);
    auto *icon = new QvSvg(QStringLiteral("assets/svgs/common_search.svg"), m_field);
    icon->setColorRole(&QvBaseTheme::text99);
    icon->setSvgSize(18, 18);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setGeometry((kIconBox - 18) / 2 + 2, (kFieldHeight - 18) / 2, 18, 18);
    connect(m_field, &QvTextField::submitted, this,
            [this](const QString &) { unawaited(m_logic->onTapSearch()); });
    row->addWidget(m_field, 1);
    m_searchButton = new QvTitleBarTextMenu(
        QStringLiteral("搜索"), [this] { unawaited(m_logic->onTapSearch()); }, true);
    m_searchButton->setFixedSize(m_searchButton->sizeHint());
    row->addWidget(m_searchButton);
    return header;
}

QWidget *SearchPage::buildBody()
{
    m_scroll = new SearchBodyArea;
    m_scroll->setObjectName(QStringLiteral("searchBody"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setMaximumHeight(kBodyHeight);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Room below the last row, so it never sits on the dialog's edge.
    column->setContentsMargins(0, 0, 12, 50);
    column->setSpacing(0);
    m_history = new SearchHistoryView(m_logic);
    m_result = new SearchResultView(m_logic);
    column->addWidget(m_history);
    column->addWidget(m_result);
    column->addStretch(1);
    m_scroll->setWidget(content);
    // The scroll area paints the content in the window colour unless told not to.
    content->setAutoFillBackground(false);
    auto showArea = [this] {
        const bool result = m_logic->isShowResult.get();
        m_history->setVisible(!result);
        m_result->setVisible(result);
    };
    m_logic->isShowResult.watch(this, showArea);
    showArea();
    return m_scroll;
}
