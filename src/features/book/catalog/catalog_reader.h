#pragma once

#include "core/database/tb_article/article.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <functional>
#include <optional>

// What the reader-scene catalog asks of the reader's controller: open a chapter in the reader
// and tell which chapter the reader shows now (for the row highlight and the scroll on open).
class CatalogReader
{
public:
    virtual ~CatalogReader() = default;

    virtual QCoro::Task<> openArticle(Article article, bool reusePages) = 0;
    // The article of the page at the reader's current position, or none.
    virtual std::optional<Article> curArticle() const = 0;
    // Tells when curArticle() may have changed (e.g. the page position's observable);
    // nullptr when it never tells.
    virtual ObservableSignal *curArticleNotifier() const { return nullptr; }

    // How the catalog finds the open reader: a hook the composition root installs. With no
    // reader open the reader-scene taps do nothing.
    using Locator = std::function<CatalogReader *()>;
    static void setLocator(Locator locator);
    static CatalogReader *find();
};
